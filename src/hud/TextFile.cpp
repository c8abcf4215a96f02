#include "hud/TextFile.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>

namespace zorvex
{
bool DecodeText(const char* data, size_t size, wxString& text)
{
    text.clear();
    if (size == 0)
        return true;
    wxConvAuto conv;
    text = wxString(data, conv, size);
    if (text.empty())
    {
        // Either a file that holds only its byte-order mark, or bytes that do not convert.
        size_t bomLength = 0;
        const wxBOM bom = wxConvAuto::DetectBOM(data, size);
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

bool ReadTextFile(const wxString& path, wxString& text)
{
    if (wxDirExists(path))
    {
        wxLogError("%s", "Cannot read `" + path + "': it is a directory.");
        return false;
    }
    wxFile file;
    if (!file.Open(path))
        return false;
    // Read until the end rather than trusting the reported length, so that devices and pipes
    // are read correctly and an endless one stops at the limit.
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
