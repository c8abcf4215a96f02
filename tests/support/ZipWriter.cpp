/*
 * Assembles a ZIP archive in a string. One pass over the members appends local headers and data to
 * `out` while it collects the matching directory entries in `central`. The directory and the end
 * record follow once their position is known. WriteZip puts the result on disk.
 */
#include "support/ZipWriter.h"

#include "support/TempHome.h"

#include <wx/filename.h>

namespace
{
uint32_t Crc32(const std::string& data)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data)
    {
        crc ^= static_cast<unsigned char>(c);
        // The subtraction gives a mask of all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied without a branch. Empty data gives a checksum of 0.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put16(std::string& out, uint32_t value)
{
    // ZIP numbers are little-endian: Put32 of 0x04034b50 yields 50 4B 03 04, which starts with
    // "PK".
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 0x7F)
            return false;
    return true;
}
} // namespace

std::string BuildZip(const std::vector<ZipMemberSpec>& members)
{
    std::string out;
    std::string central;
    for (const ZipMemberSpec& member : members)
    {
        // Taken before the local header is written, because the directory entry must point at that
        // header's first byte.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const uint32_t crc = Crc32(member.data);
        const uint32_t size = static_cast<uint32_t>(member.data.size());
        // A false size goes into both headers. The compressed size stays true, so the next member
        // can still be located.
        const uint32_t claimed =
            member.claimedSize < 0 ? size : static_cast<uint32_t>(member.claimedSize);
        const uint16_t flags = IsAscii(member.name) ? 0 : 0x0800; // UTF-8 names
        const uint16_t nameLength = static_cast<uint16_t>(member.name.size());

        Put32(out, 0x04034b50);
        Put16(out, 10);
        Put16(out, flags);
        Put16(out, 0); // stored
        Put16(out, 0);
        Put16(out, 0x21); // 1 Jan 1980
        Put32(out, crc);
        Put32(out, size);
        Put32(out, claimed);
        Put16(out, nameLength);
        Put16(out, 0);
        out += member.name;
        out += member.data;

        Put32(central, 0x02014b50);
        Put16(central, 0x031E); // made by Unix, version 3.0
        Put16(central, 10);
        Put16(central, flags);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, size);
        Put32(central, claimed);
        Put16(central, nameLength);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put32(central, 0);
        Put32(central, offset);
        central += member.name;
    }
    // For one member "a" holding "x", the local part takes 30 + 1 + 1 = 32 bytes, so the directory
    // starts at 32. It takes 46 + 1 = 47 bytes, and the end record's 22 bring the archive to 101.
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count is written twice: entries on this disk and entries in total, equal in a
    // single-disk archive.
    Put16(out, static_cast<uint32_t>(members.size()));
    Put16(out, static_cast<uint32_t>(members.size()));
    Put32(out, static_cast<uint32_t>(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

bool WriteZip(const wxString& path, const std::vector<ZipMemberSpec>& members)
{
    const wxString dir = wxFileName(path).GetPath();
    // A bare file name has an empty directory part, so there is nothing to create.
    if (!dir.empty() && !wxFileName::DirExists(dir) &&
        !wxFileName::Mkdir(dir, 0777, wxPATH_MKDIR_FULL))
        return false;
    return WriteTextFile(path, BuildZip(members));
}
