#include "update/DownloadText.h"

#include "hud/Constants.h"

#include <curl/curl.h>
#include <wx/log.h>

wxDEFINE_EVENT(ZORVEX_EVT_DOWNLOAD, DownloadEvent);

std::atomic<int> DownloadText::running{0};

DownloadEvent::DownloadEvent(int id) : wxThreadEvent(ZORVEX_EVT_DOWNLOAD, id) {}

wxEvent* DownloadEvent::Clone() const
{
    auto* copy = new DownloadEvent(*this);
    // Deep copies: the clone crosses from the download thread to the GUI thread.
    copy->address = address.Clone();
    copy->text = text.Clone();
    return copy;
}

void DownloadMailbox::Close()
{
    const std::lock_guard<std::mutex> lock(mutex);
    receiver = nullptr;
}

bool DownloadMailbox::Post(const DownloadEvent& event)
{
    const std::lock_guard<std::mutex> lock(mutex);
    if (!receiver)
        return false;
    wxQueueEvent(receiver, event.Clone());
    return true;
}

DownloadText::DownloadText(std::shared_ptr<DownloadMailbox> box, DownloadSettings values,
                           bool silentCheck)
    : wxThread(wxTHREAD_DETACHED), mailbox(std::move(box)), settings(std::move(values)),
      silent(silentCheck)
{
    ++running;
}

DownloadText::~DownloadText()
{
    --running;
}

bool DownloadText::Start(std::shared_ptr<DownloadMailbox> mailbox, const DownloadSettings& settings,
                         bool silent)
{
    // Once, on the starting thread, before any download thread uses the library.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    auto* thread = new DownloadText(std::move(mailbox), settings, silent);
    if (!curlReady || thread->Create() != wxTHREAD_NO_ERROR)
    {
        delete thread;
        wxLogError("Can't create download thread!");
        return false;
    }
    if (thread->Run() != wxTHREAD_NO_ERROR)
    {
        delete thread;
        wxLogError("Can't start download thread!");
        return false;
    }
    return true;
}

wxThread::ExitCode DownloadText::Entry()
{
    DownloadEvent event(static_cast<int>(GetId()));
    event.address = settings.address;
    event.silent = silent;
    event.status = Download() ? DownloadStatus::Completed : DownloadStatus::Failed;
    // One byte per character.
    event.text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    mailbox->Post(event);
    return nullptr;
}

size_t DownloadText::Receive(char* data, size_t size, size_t count, void* self)
{
    auto& thread = *static_cast<DownloadText*>(self);
    const size_t length = size * count;
    const size_t room = kMaxReplyBytes - thread.bytes.size();
    if (length > room)
    {
        // Taking less than was offered ends the transfer.
        thread.bytes.append(data, room);
        thread.cutOff = true;
        return room;
    }
    thread.bytes.append(data, length);
    return length;
}

int DownloadText::Progress(void* self, long long, long long, long long, long long)
{
    // A thread asked to stop (the program ends) gives up at once.
    return static_cast<DownloadText*>(self)->TestDestroy() ? 1 : 0;
}

bool DownloadText::Download()
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    const std::string address = settings.address.utf8_string();
    const std::string agent = (zorvex::kAppName + "/" + zorvex::kVersion).utf8_string();
    // The address comes from the settings file: only web addresses are fetched, also after a
    // redirect.
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    // The program's own proxy setting decides, not the environment (neither its proxy nor its
    // list of hosts reached without one).
    const std::string proxy =
        settings.proxyEnable ? (settings.proxyHost + ":" + settings.proxyPort).utf8_string() : "";
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DownloadText::Receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &DownloadText::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK || (result == CURLE_WRITE_ERROR && cutOff);
}
