/*
 * Turns the outcome of a download into a verdict for the user, keeping no state between calls.
 * EvaluateVersionReply settles failed and unfinished downloads first, then cuts the reply into
 * lines, the first line into fields and three of those into integers; a step that fails ends in
 * the Invalid verdict. CompareVersion sets the result against the program's own version, and the
 * sign it returns picks the verdict.
 */
#include "update/VersionCheck.h"

#include "hud/Constants.h"
#include "hud/Version.h"

#include <climits>
#include <vector>

namespace
{
const wxString kFailed = "Version check failed, try again later or\ncheck your network settings "
                         "in Tools->Preferences|Network.";
const wxString kInvalid = "The server response was invalid,\ntry again later:\n\n";
// The program's own tag: empty for a release, a marker such as "beta" for a pre-release.
const wxString kOwnTag;

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// The non-empty lines; a carriage return before a line feed stays in its line.
std::vector<wxString> SplitLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    // Without a closing line feed, end becomes the length and start moves one past it, which ends
    // the loop: "a\n\nb" gives "a" and "b".
    while (start <= text.length())
    {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Fields separated by runs of blanks.
std::vector<wxString> SplitFields(const wxString& line)
{
    std::vector<wxString> fields;
    size_t start = 0;
    while (start < line.length())
    {
        if (line[start] == ' ')
        {
            ++start;
            continue;
        }
        size_t end = line.find(' ', start);
        if (end == wxString::npos)
            end = line.length();
        fields.push_back(line.substr(start, end - start));
        // The blank itself is left for the next pass, which skips the whole run, so no empty field
        // arises.
        start = end;
    }
    return fields;
}

// A decimal integer with an optional sign and nothing else; false when it does not fit an
// int.
bool ToInt(const wxString& field, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < field.length() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    // Refuses an empty field and a lone sign.
    if (i == field.length())
        return false;
    long long number = 0;
    for (; i < field.length(); ++i)
    {
        const wxUniChar c = field[i];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        // Checking after each digit keeps number far from overflowing. The one extra lets
        // -2147483648 through; the same digits without a minus are refused by the range check
        // below.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        number = -number;
    if (number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

VersionVerdict Invalid(const wxString& text)
{
    return VersionVerdict{VersionVerdict::Invalid, kInvalid + text, true};
}
} // namespace

int CompareVersion(int major, int minor, int patch, const wxString& tag)
{
    const int own[] = {ZORVEX_VERSION_MAJOR, ZORVEX_VERSION_MINOR, ZORVEX_VERSION_PATCH};
    const int reply[] = {major, minor, patch};
    // The first difference decides: against an own 1.2.9, a reply of 1.3.0 returns -1 at the minor
    // number and the patch is not compared.
    for (size_t i = 0; i < 3; ++i)
    {
        if (reply[i] < own[i])
            return 1;
        if (reply[i] > own[i])
            return -1;
    }
    if (!kOwnTag.empty() && tag.empty())
        return -1;
    if (kOwnTag.empty() && !tag.empty())
        return 1;
    // Reached only when both sides have a tag or neither has; two empty tags give 0.
    return Sign(kOwnTag.CmpNoCase(tag));
}

VersionVerdict EvaluateVersionReply(DownloadStatus status, const wxString& text, bool silent)
{
    if (status == DownloadStatus::Failed)
        return VersionVerdict{VersionVerdict::Failed, kFailed, true};
    if (status != DownloadStatus::Completed)
        return VersionVerdict{};

    const std::vector<wxString> lines = SplitLines(text);
    if (lines.empty())
        return Invalid(text);
    const std::vector<wxString> fields = SplitFields(lines.front());
    // The tag is one field, so a blank inside it makes a fifth field and the reply invalid.
    if (fields.size() < 3 || fields.size() > 4)
        return Invalid(text);
    int number[3] = {};
    for (size_t i = 0; i < 3; ++i)
        if (!ToInt(fields[i], number[i]))
            return Invalid(text);
    const wxString tag = fields.size() == 4 ? fields[3] : wxString();

    const int order = CompareVersion(number[0], number[1], number[2], tag);
    if (order > 0)
        return VersionVerdict{VersionVerdict::Older,
                              "You have a newer version than the versioncheck reported Oo",
                              !silent};
    if (order == 0)
        return VersionVerdict{VersionVerdict::UpToDate, "Your version is up to date.", !silent};
    // Built from the parsed integers, not the reply's text: "+1 02 3" is shown as 1.2.3.
    wxString message = "\\o/ There is a new version available: " +
                       wxString::Format("%i.%i.%i", number[0], number[1], number[2]);
    if (!tag.empty())
        message += "_" + tag;
    message += "\n\nYou want to visit " + zorvex::kWebsite + " ?\n";
    for (size_t i = 1; i < lines.size(); ++i)
        message += "\n" + lines[i];
    return VersionVerdict{VersionVerdict::Newer, message, true};
}
