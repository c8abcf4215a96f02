/*
 * Packs a document and facts about its file into one byte string, and unpacks it again only when
 * the header, size, checksum and text all check out. RecoveryFileBytes and ParseRecoveryBytes
 * mirror each other: both go through the header keys in the same order, so a key added to one must
 * be added to the other. WriteRecoveryFile and ReadRecoveryFile put the disk access around them.
 */
#include "hud/RecoveryFile.h"

#include "hud/HudFileWriter.h"
#include "hud/SafeFile.h"
#include "hud/TextFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string kFirstLine = "# zorvex recovery file, version 1";
// Room for the header lines beside the largest HUD the writer writes.
constexpr size_t kMaxRecoveryBytes = zorvex::kMaxTextFileBytes + 64 * 1024;

std::uint64_t Checksum(const char* data, size_t size)
{
    // FNV-1a: enough to tell a torn or altered file from a whole one.
    std::uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
    {
        // Without the cast, bytes above 0x7F would be sign-extended where char is signed and
        // change the upper bits too. The product wraps at 64 bits, which unsigned arithmetic
        // defines.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

// A path on one line: "%", line feed and carriage return as "%25", "%0A" and "%0D".
std::string EscapePath(const std::string& path)
{
    std::string out;
    for (const char c : path)
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    return out;
}

// Undoes EscapePath and takes only its three codes; a lower-case "%0a" or a "%" cut off at the end
// fails, leaving `path` partly filled. Since "%" itself is escaped, a path "50%0A" is stored as
// "50%250A" and comes back unchanged: the text after a code is not decoded again.
bool UnescapePath(const std::string& text, std::string& path)
{
    path.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '%')
        {
            path += text[i];
            continue;
        }
        const std::string code = text.substr(i + 1, 2);
        if (code == "25")
            path += '%';
        else if (code == "0A")
            path += '\n';
        else if (code == "0D")
            path += '\r';
        else
            return false;
        i += 2;
    }
    return true;
}

// Reads the header lines in their order, each "key=value".
class HeaderReader
{
public:
    // Keeps only a reference, so the text must outlive the reader.
    explicit HeaderReader(const std::string& text) : bytes(text) {}

    // The next line; false at the end of the bytes.
    bool Line(std::string& line)
    {
        const size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            return false;
        line = bytes.substr(at, end - at);
        at = end + 1;
        return true;
    }

    // The line is used up even when its key is wrong, so a caller must stop at the first failure.
    // Comparing with the "=" included keeps "original" from matching the line of "original_size".
    bool Value(const char* key, std::string& value, wxString& problem)
    {
        std::string line;
        const std::string start = std::string(key) + "=";
        if (!Line(line) || line.compare(0, start.size(), start) != 0)
        {
            problem = wxString::Format("the header line \"%s\" is missing", key);
            return false;
        }
        value = line.substr(start.size());
        return true;
    }

    template <typename Number> bool Integer(const char* key, Number& number, wxString& problem)
    {
        std::string value;
        if (!Value(key, value, problem))
            return false;
        const char* const end = value.data() + value.size();
        // from_chars ignores the locale and skips no blanks. The whole value must be used up, so
        // "12x" fails, as do a number too large for the type and "-1" for an unsigned one.
        const auto [last, error] = std::from_chars(value.data(), end, number);
        if (value.empty() || error != std::errc() || last != end)
        {
            problem = wxString::Format("the header line \"%s\" holds no number", key);
            return false;
        }
        return true;
    }

    size_t Position() const { return at; }

private:
    const std::string& bytes;
    size_t at = 0;
};
} // namespace

namespace zorvex
{
std::string RecoveryFileBytes(const RecoveryInfo& info, const std::string& hudBytes)
{
    // Room for sixteen hex digits and the terminating zero. The padding gives a fixed form, which
    // matters because the parser compares the checksum as text.
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx",
                  static_cast<unsigned long long>(Checksum(hudBytes.data(), hudBytes.size())));
    std::string out = kFirstLine + "\n";
    out += "original=" + EscapePath(info.original.utf8_string()) + "\n";
    out += "original_exists=" + std::string(info.originalStamp.exists ? "1" : "0") + "\n";
    out += "original_size=" + std::to_string(info.originalStamp.size) + "\n";
    out += "original_modified_ns=" + std::to_string(info.originalStamp.modifiedNs) + "\n";
    out += "written=" + std::to_string(info.writtenAt) + "\n";
    out += "hud_size=" + std::to_string(hudBytes.size()) + "\n";
    // The second line feed makes the empty line that ends the header. The HUD bytes need no
    // escaping, as their extent comes from hud_size.
    out += "hud_checksum=" + std::string(checksum) + "\n\n";
    out += hudBytes;
    return out;
}

bool ParseRecoveryBytes(const std::string& bytes, RecoveredDocument& recovered, wxString& problem)
{
    HeaderReader header(bytes);
    std::string line;
    if (!header.Line(line) || line != kFirstLine)
    {
        // The first 24 characters stop just before the word "version", so a first line ending in
        // "version 2" is told apart from an unrelated file.
        problem = line.compare(0, 24, kFirstLine, 0, 24) == 0
                      ? "it was written by another version of the program"
                      : "it does not start as a recovery file";
        return false;
    }
    RecoveryInfo info;
    std::string original;
    int exists = 0;
    size_t hudSize = 0;
    std::string checksum;
    // The order is that of RecoveryFileBytes; `||` stops at the first failure, whose reason stays
    // in `problem`.
    if (!header.Value("original", original, problem) ||
        !header.Integer("original_exists", exists, problem) ||
        !header.Integer("original_size", info.originalStamp.size, problem) ||
        !header.Integer("original_modified_ns", info.originalStamp.modifiedNs, problem) ||
        !header.Integer("written", info.writtenAt, problem) ||
        !header.Integer("hud_size", hudSize, problem) ||
        !header.Value("hud_checksum", checksum, problem))
        return false;
    std::string path;
    if (!UnescapePath(original, path))
    {
        problem = "the name of its file is garbled";
        return false;
    }
    info.original = wxString::FromUTF8(path);
    info.originalStamp.exists = exists != 0;
    if (!header.Line(line) || !line.empty())
    {
        problem = "its header does not end where it should";
        return false;
    }
    const size_t start = header.Position();
    const size_t present = bytes.size() - start;
    // Must come before the checksum, which reads hudSize bytes and would run past the end if, say,
    // only 4096 of 5000 were there.
    if (present != hudSize)
    {
        problem = wxString::Format("it holds %zu bytes of the document where %zu were written",
                                   present, hudSize);
        return false;
    }
    char expected[17];
    std::snprintf(expected, sizeof expected, "%016llx",
                  static_cast<unsigned long long>(Checksum(bytes.data() + start, hudSize)));
    if (checksum != expected)
    {
        problem = "the document's bytes differ from those written (wrong checksum)";
        return false;
    }
    wxString text;
    if (!DecodeText(bytes.data() + start, hudSize, text))
    {
        problem = "the document in it is not text";
        return false;
    }
    // Filled only now, so a failed parse leaves the caller's `recovered` untouched.
    recovered.info = info;
    recovered.hudText = text;
    return true;
}

bool WriteRecoveryFile(const wxString& path, const RecoveryInfo& info, const Hud& document,
                       wxString& problem)
{
    const std::string hud = HudFileBytes(document);
    // Asked before the disk is touched, so a HUD refused for its size leaves the previous recovery
    // file in place.
    problem = HudSizeProblem(hud.size());
    if (!problem.empty())
        return false;
    const std::string bytes = RecoveryFileBytes(info, hud);
    const bool written = ReplaceFileSafely(path, [&](const wxString& temp)
                                           { return WriteFileBytes(temp, bytes, problem); });
    if (!written && problem.empty())
        problem = "the file could not be replaced";
    return written;
}

bool ReadRecoveryFile(const wxString& path, RecoveredDocument& recovered, wxString& problem)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a named pipe, which the
    // file type check then refuses.
    const int fd = open(path.utf8_string().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
    {
        problem = wxString::FromUTF8(std::strerror(errno));
        return false;
    }
    struct stat info
    {
    };
    std::string bytes;
    bool ok = fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode))
        problem = "it is no regular file";
    else if (ok && static_cast<size_t>(info.st_size) > kMaxRecoveryBytes)
        problem = "it is far larger than any HUD";
    else if (ok)
    {
        char chunk[65536];
        ssize_t got = 0;
        // Interrupted reads are tried again. The file may grow after fstat, so storing stops once
        // the limit is passed, at most one chunk beyond it.
        while ((got = read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0 && bytes.size() <= kMaxRecoveryBytes)
                bytes.append(chunk, static_cast<size_t>(got));
        // errno has to be read before close, which may change it.
        if (got < 0)
            problem = wxString::FromUTF8(std::strerror(errno));
    }
    else
        problem = wxString::FromUTF8(std::strerror(errno));
    close(fd);
    return problem.empty() && ParseRecoveryBytes(bytes, recovered, problem);
}
} // namespace zorvex
