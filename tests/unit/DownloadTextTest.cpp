/*
 * Runs real downloads against a local HTTP server and checks the events they post. Start takes a
 * shared mailbox, which passes the finished event to a Receiver as long as it is open. Events wait
 * in the receiver's queue, so a test first waits until no download is running, then calls Deliver,
 * and only then looks at what arrived.
 */
#include "update/DownloadText.h"

#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace
{
// Keeps every download event that reaches it.
class Receiver : public wxEvtHandler
{
public:
    Receiver()
    {
        // The handler stores a copy, because the queued event is deleted once it has been handled.
        Bind(ZORVEX_EVT_DOWNLOAD, [this](DownloadEvent& event) { events.push_back(event); });
    }

    // Handles what was queued; each call of ProcessPendingEvents handles one event.
    void Deliver()
    {
        // The list of pending events may be a null pointer when nothing has been queued, hence the
        // first check.
        while (m_pendingEvents && !m_pendingEvents->IsEmpty())
            ProcessPendingEvents();
    }

    std::vector<DownloadEvent> events;
};

void WaitForDownloads()
{
    wxStopWatch watch;
    // Gives up after 20 seconds so that a stuck download fails the test and does not hang it. No
    // events are handled here; they stay queued for Deliver.
    while (DownloadText::Running() > 0 && watch.Time() < 20000)
        wxMilliSleep(5);
    ASSERT_EQ(DownloadText::Running(), 0);
}

DownloadSettings At(const std::string& url)
{
    DownloadSettings settings;
    settings.address = url;
    // Short, because one case waits for the timeout to run out.
    settings.timeoutSeconds = 2;
    return settings;
}
} // namespace

TEST(DownloadTextTest, PostsOneEventWithTheBodyOrAFailureAndCutsLongRepliesOff)
{
    struct Case
    {
        const char* name;
        LocalHttpServer::Reply reply;
        DownloadStatus status;
        std::string text;
    };
    const std::string big(100000, 'v');
    // The bytes e9 and ff are not valid UTF-8 here, so they survive only if each byte becomes one
    // character.
    const std::string bytes = "0 3 0\n\xe9\xff end";
    const Case cases[] = {
        {"a reply",
         {200, "0 2 0\nfree text\r\n", true},
         DownloadStatus::Completed,
         "0 2 0\nfree text\r\n"},
        {"bytes as characters", {200, bytes, true}, DownloadStatus::Completed, bytes},
        {"an empty body", {200, "", true}, DownloadStatus::Completed, ""},
        {"cut off",
         {200, big, true},
         DownloadStatus::Completed,
         big.substr(0, DownloadText::kMaxReplyBytes)},
        {"HTTP 404", {404, "0 3 0", true}, DownloadStatus::Failed, ""},
        {"no answer within the timeout", {200, "0 3 0", false}, DownloadStatus::Failed, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case has its own server, since the reply is fixed when the server is made. A false
        // as the reply's last value holds the answer back.
        LocalHttpServer server(c.reply);
        Receiver receiver;
        auto mailbox = std::make_shared<DownloadMailbox>(receiver);
        ASSERT_TRUE(DownloadText::Start(mailbox, At(server.Url()), true));
        WaitForDownloads();
        receiver.Deliver();
        ASSERT_EQ(receiver.events.size(), 1u);
        const DownloadEvent& event = receiver.events.front();
        EXPECT_EQ(event.status, c.status);
        EXPECT_EQ(event.address, server.Url());
        EXPECT_TRUE(event.silent);
        // ISO 8859-1 maps each byte to the character with the same number, and the explicit length
        // keeps the whole body.
        EXPECT_EQ(event.text, wxString(c.text.data(), wxConvISO8859_1, c.text.size()));
    }
}

TEST(DownloadTextTest, AClosedMailboxDropsTheEventAndSeveralDownloadsEachPostTheirOwn)
{
    // The reply is held back until Release, so the first mailbox can be closed while its download
    // is still under way.
    LocalHttpServer server({200, "0 2 0\n", false});
    Receiver gone;
    auto closed = std::make_shared<DownloadMailbox>(gone);
    Receiver receiver;
    auto open = std::make_shared<DownloadMailbox>(receiver);
    ASSERT_TRUE(DownloadText::Start(closed, At(server.Url()), false));
    ASSERT_TRUE(DownloadText::Start(open, At(server.Url()), false));
    ASSERT_TRUE(DownloadText::Start(open, At(LocalHttpServer::RefusingUrl()), false));
    // Must come before Release; otherwise the event could be posted while the mailbox is still
    // open.
    closed->Close();
    server.Release();
    WaitForDownloads();
    gone.Deliver();
    receiver.Deliver();
    EXPECT_TRUE(gone.events.empty());
    ASSERT_EQ(receiver.events.size(), 2u);
    int completed = 0;
    for (const DownloadEvent& event : receiver.events)
        completed += event.status == DownloadStatus::Completed;
    // Two events arrived at the open mailbox: one from the server and one failure from the address
    // that refuses connections. Their order is not fixed, so the successes are counted.
    EXPECT_EQ(completed, 1);
    DownloadEvent late;
    EXPECT_FALSE(closed->Post(late));
}
