/*
 * Loads cache files as text and cuts them into lines, and derives the names they are stored under.
 * Both readers go through ReadText, which checks type and size before it decodes, and they fill
 * the caller's variable only on success. The index first reads only the first line to find a
 * candidate, then reads the file whole and compares that line again, so both ways of cutting must
 * agree.
 */
#include "gamedata/Pk3Cache.h"

#include <sys/stat.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/log.h>

namespace
{
// The file decoded as text: a byte-order mark decides the encoding, UTF-8 without one, with
// the toolkit's fallback for bytes that are not UTF-8.
bool ReadText(const wxString& path, wxString& text)
{
    wxLogNull quiet; // an unreadable cache file is simply not used
    struct stat st;
    wxFile file;
    // The type is checked before Open, because opening a pipe could block.
    if (stat(path.utf8_string().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !file.Open(path))
        return false;
    const wxFileOffset length = file.Length();
    // A negative length means failure and must be caught before the cast; the limit applies before
    // memory is reserved.
    if (length < 0 || static_cast<uint64_t>(length) > kMaxCacheFileSize)
        return false;
    std::vector<char> bytes(static_cast<size_t>(length));
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != length)
        return false;
    // The size is passed along because the buffer has no terminating zero.
    text = bytes.empty() ? wxString() : wxString(bytes.data(), wxConvAuto(), bytes.size());
    return true;
}
} // namespace

wxString CacheFileName(const wxString& relativePath)
{
    wxString name;
    name.reserve(relativePath.length());
    for (const wxUniChar c : relativePath)
    {
        // Capitals and dots are dropped too: "Base/Pak_01.pk3" becomes "ase-ak_01pk3".
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_')
            name += c;
        else if (c == '/' || c == '\\')
            name += '-';
    }
    return name;
}

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    const size_t length = text.length();
    size_t start = 0;
    while (start < length)
    {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == wxString::npos)
            end = length;
        lines.push_back(text.substr(start, end - start));
        // Steps over the line feed of a pair, so "a\r\n\r\nb" gives "a", "" and "b" with one empty
        // line, not three.
        if (end < length && text[end] == '\r' && end + 1 < length && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

bool ReadCacheFile(const wxString& path, std::vector<wxString>& lines)
{
    wxString text;
    if (!ReadText(path, text))
        return false;
    lines = SplitLines(text);
    return true;
}

bool ReadCacheFirstLine(const wxString& path, wxString& line)
{
    wxString text;
    if (!ReadText(path, text))
        return false;
    // Without a line end the search gives npos, and substr then takes the whole text.
    line = text.substr(0, text.find_first_of(L"\r\n"));
    return true;
}
