#include "prefs/SettingsFile.h"

#include "hud/Constants.h"
#include "hud/SafeFile.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/log.h>

namespace
{
// Keeps the first message the toolkit logs while it lives, instead of showing any: the
// toolkit's parser logs every line of the settings file it cannot use (naming a copy read
// from memory as file ''), and a damaged file is said once, by ReportDamage.
class FirstProblem : public wxLog
{
public:
    FirstProblem() : previous(wxLog::SetActiveTarget(this)) {}
    ~FirstProblem() override { wxLog::SetActiveTarget(previous); }
    FirstProblem(const FirstProblem&) = delete;
    FirstProblem& operator=(const FirstProblem&) = delete;

    const wxString& Text() const { return first; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning && first.empty())
            first = msg.empty() ? wxString("unreadable text") : msg;
    }

private:
    wxLog* previous;
    wxString first;
};

// One warning naming the settings file and its first damaged line, as the toolkit put it
// (without the toolkit's own naming of the file).
void ReportDamage(const wxString& path, const wxString& problem)
{
    if (problem.empty())
        return;
    wxString what = problem;
    if (what.StartsWith("file '"))
    {
        const size_t end =
            what.find("', ", 6) != wxString::npos ? what.find("', ", 6) : what.find("': ", 6);
        if (end != wxString::npos)
            what = what.substr(end + 3);
    }
    wxLogWarning("%s", "The settings file `" + path + "' is damaged (" + what +
                           "); the settings it could not give keep their default values.");
}

// The toolkit's parser also asserts on a line with an empty key. A damaged file is bad input,
// not a fault of the program, so that assertion is silenced while the file is read.
template <typename Open> auto OpenQuietly(const wxString& path, Open open)
{
    wxString problem;
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    auto config = [&]()
    {
        const FirstProblem watch;
        auto opened = open();
        problem = watch.Text();
        return opened;
    }();
    wxSetAssertHandler(assertHandler);
    ReportDamage(path, problem);
    return config;
}
} // namespace

namespace zorvex
{
wxFileConfig* OpenConfig(const wxString& path)
{
    return OpenQuietly(path,
                       [&path]() {
                           return new wxFileConfig(kAppName, kVendorName, path, wxString(),
                                                   wxCONFIG_USE_LOCAL_FILE);
                       });
}

std::unique_ptr<wxFileConfig> OpenConfigCopy(wxInputStream& in, const wxString& path)
{
    return OpenQuietly(path, [&in]() { return std::make_unique<wxFileConfig>(in); });
}

// A settings file that is a pipe, a device or a directory is neither read (a pipe would block
// the start) nor replaced by a save: the settings of this run then live in memory only.
bool IsUsableConfigPath(const wxString& path)
{
    struct stat st;
    if (stat(path.utf8_string().c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    wxLogWarning("%s", "The settings file `" + path +
                           "' is not a regular file: it is neither read nor written, and the "
                           "settings of this run are not saved.");
    return false;
}

// A symbolic link is followed, so that a save replaces the file it names and keeps the link.
wxString ResolveLink(const wxString& path)
{
    char resolved[PATH_MAX];
    return realpath(path.utf8_string().c_str(), resolved) ? wxString::FromUTF8(resolved) : path;
}

// The toolkit reads a file with a UTF-16 or UTF-32 byte-order mark but writes it back in that
// encoding without the mark, which it cannot read again: such a file is rewritten as UTF-8
// before it is used.
void ConvertWideTextToUtf8(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    char head[4] = {};
    if (!file.IsOpened() || file.Read(head, sizeof head) < 2)
        return;
    const wxBOM bom = wxConvAuto::DetectBOM(head, sizeof head);
    if (bom != wxBOM_UTF16LE && bom != wxBOM_UTF16BE && bom != wxBOM_UTF32LE &&
        bom != wxBOM_UTF32BE)
        return;
    file.Seek(0);
    if (!file.ReadAll(&text, wxConvAuto()))
        return;
    file.Close();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    ReplaceFileSafely(path,
                      [&utf8](const wxString& temp)
                      {
                          wxFile out(temp, wxFile::write);
                          return out.IsOpened() &&
                                 out.Write(utf8.data(), utf8.length()) == utf8.length() &&
                                 out.Close();
                      });
}
} // namespace zorvex
