#include "hud/TextFile.h"

#include <sys/stat.h>
#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/log.h>

namespace
{
// UTF-8 of U+100000 to U+1000FF, the characters that stand for stray bytes: a file holding
// them could not be written back as it was.
bool HoldsByteCharacters(const char* data, size_t size)
{
    const auto byte = [data](size_t i) { return static_cast<unsigned char>(data[i]); };
    for (size_t i = 0; i + 3 < size; ++i)
        if (byte(i) == 0xF4 && byte(i + 1) == 0x80 && (byte(i + 2) & 0xFC) == 0x80 &&
            (byte(i + 3) & 0xC0) == 0x80)
            return true;
    return false;
}
} // namespace

namespace zorvex
{
const wxMBConv& TextEncoding()
{
    static const wxMBConvUTF8 encoding(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    return encoding;
}

bool DecodeText(const char* data, size_t size, wxString& text)
{
    text.clear();
    if (size == 0)
        return true;
    const wxBOM bom = wxConvAuto::DetectBOM(data, size);
    if (bom == wxBOM_None || bom == wxBOM_Unknown || bom == wxBOM_UTF8)
    {
        if (HoldsByteCharacters(data, size))
            return false;
        const size_t skip = bom == wxBOM_UTF8 ? 3 : 0;
        text = wxString(data + skip, TextEncoding(), size - skip);
    }
    else
        text = wxString(data, wxConvAuto(), size);
    if (text.empty())
    {
        // Either a file that holds only its byte-order mark, or bytes that do not convert.
        size_t bomLength = 0;
        if (bom != wxBOM_None && bom != wxBOM_Unknown)
            wxConvAuto::GetBOMChars(bom, &bomLength);
        return bomLength == size;
    }
    // NUL characters do not occur in text; halves of UTF-16 pairs and values past U+10FFFF
    // cannot be written back as UTF-8, so a save would lose them.
    for (const wxUniChar c : text)
    {
        const wxUint32 value = c.GetValue();
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return false;
    }
    return true;
}

bool CheckRegularFile(const wxString& path)
{
    struct stat st;
    if (stat(path.utf8_string().c_str(), &st) != 0 || S_ISREG(st.st_mode))
        return true;
    wxLogError("%s", "Cannot read `" + path + "': it is " +
                         (S_ISDIR(st.st_mode) ? "a directory." : "not a regular file."));
    return false;
}

bool ReadTextFile(const wxString& path, wxString& text)
{
    if (!CheckRegularFile(path))
        return false;
    wxFile file;
    if (!file.Open(path))
        return false;
    // Read until the end rather than trusting the reported length, so that a file that grows
    // while it is read stops at the limit.
    std::vector<char> bytes;
    char chunk[65536];
    for (;;)
    {
        const ssize_t got = file.Read(chunk, sizeof chunk);
        if (got == wxInvalidOffset)
            return false;
        if (got == 0)
            break;
        if (bytes.size() + static_cast<size_t>(got) > kMaxTextFileBytes)
        {
            wxLogError("%s", "Cannot read `" + path + "': it is larger than the limit of " +
                                 wxString::Format("%zu", kMaxTextFileBytes / (1024 * 1024)) +
                                 " MB.");
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (!DecodeText(bytes.data(), bytes.size(), text))
    {
        wxLogError("%s", "Cannot read `" + path + "': it is not a text file.");
        return false;
    }
    return true;
}

std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    const size_t length = text.length();
    while (start < length)
    {
        size_t end = text.find_first_of("\r\n", start);
        if (end == wxString::npos)
            end = length;
        lines.push_back(text.substr(start, end - start));
        if (end + 1 < length && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}
} // namespace zorvex
