/*
 * Runs one LibreOffice behind a helper process for the life of an Office object, exchanging one
 * JSON line per request and per reply. Start, or the first Convert or WorkPath, launches the
 * helper in a private folder and waits for its ready reply. A failure to start, or a helper or
 * LibreOffice that ends mid-batch, is kept in unavailable_, so every later call fails at once with
 * the same reason until Stop. Public calls take mutex_ and work through the Locked helpers, which
 * expect it held.
 */
#include "engine/convert/Office.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/convert/OfficeHelper.h"
#include "shell/FsPath.h"

namespace tessary::convert {
namespace {

using nlohmann::json;

// Who needs LibreOffice when a conversion starts it: a file in a format it alone reads.
const char* const kReadingNeeds = "reading it needs";

// The last line the helper wrote to its log: why it could not start, for the message.
std::string LastLogLine(const std::string& logPath) {
    std::ifstream log(FsPath(logPath));
    std::string line;
    std::string last;
    while (std::getline(log, line)) {
        // Blank lines are skipped, so a log ending in an empty line still yields its last text.
        if (!line.empty()) last = line;
    }
    return last.empty() ? "no reason given" : last;
}

// The helper's first reply: ready, or why LibreOffice cannot be had.
std::string StartProblem(const std::optional<std::string>& reply, const std::string& logPath,
                         const std::string& need) {
    // No reply means the helper ended before answering; its log gives the reason.
    if (!reply) return "LibreOffice's helper ended at start: " + LastLogLine(logPath);
    json message = json::parse(*reply, nullptr, false);
    if (message.is_discarded()) return "LibreOffice's helper answered: " + *reply;
    if (message.value("ready", false)) return "";
    // need opens the message, e.g. "reading it needs LibreOffice's Python bridge, which is not
    // installed: ...".
    if (message.value("error", "") == "no-uno") {
        return need +
               " LibreOffice's Python bridge, which is not installed: " + InstallBridgeAdvice();
    }
    // Without a detail the raw reply is quoted.
    return "LibreOffice could not be started: " + message.value("detail", *reply);
}

}  // namespace

Office::Office() = default;

Office::~Office() { Stop(); }

void Office::Start(const std::string& need) {
    std::lock_guard lock(mutex_);
    StartLocked(need);
}

void Office::StartLocked(const std::string& need) {
    // Already running: nothing to do.
    if (helper_) return;
    // A remembered failure is raised again without another attempt.
    if (unavailable_) throw OfficeFailure(*unavailable_, true);
    auto soffice = FindOffice();
    if (!soffice) {
        // need opens the message, e.g. "PDF copies need LibreOffice, which is not installed ...".
        unavailable_ = need + " LibreOffice, which is not installed (no soffice on the PATH): " +
                       InstallOfficeAdvice();
        throw OfficeFailure(*unavailable_, true);
    }
    try {
        folder_ = MakePrivateFolder();
        helper_ = StartOfficeHelper({*soffice, folder_, UniquePipeName()}, folder_ + "/helper.log");
    } catch (const Failure& failure) {
        unavailable_ = "LibreOffice could not be started: " + failure.description();
        // Removes the private folder if it was made before the failure.
        StopLocked();
        throw OfficeFailure(*unavailable_, true);
    }
    StartHelperLocked(need);
}

void Office::StartHelperLocked(const std::string& need) {
    const std::string logPath = folder_ + "/helper.log";
    std::optional<std::string> reply = helper_->Receive();
    std::string problem = StartProblem(reply, logPath, need);
    if (problem.empty()) {
        // The pid from the ready reply is passed on, 0 when the reply has none.
        helper_->SetOfficeGroup(json::parse(*reply).value("pid", 0L));
        return;
    }
    unavailable_ = problem;
    StopLocked();
    throw OfficeFailure(problem, true);
}

std::string Office::RequestLocked(const std::string& request) {
    std::optional<std::string> reply;
    // A failed send, or a receive with no reply, means the helper is gone.
    if (helper_->Send(request)) reply = helper_->Receive();
    if (reply) return *reply;
    helper_->KillOffice();  // nobody is left to stop it
    unavailable_ = "LibreOffice's helper ended during the batch; no further file is converted";
    throw OfficeFailure(*unavailable_, true);
}

void Office::Convert(const std::string& input, const std::string& filter,
                     const std::vector<ConversionOutput>& outputs) {
    std::lock_guard lock(mutex_);
    // A conversion starts LibreOffice when needed, so a failure names the reading of a file as the
    // need.
    StartLocked(kReadingNeeds);
    json request = {{"op", "convert"}, {"input", input}, {"filter", filter}};
    request["outputs"] = json::array();
    for (const ConversionOutput& output : outputs) {
        request["outputs"].push_back({{"path", output.path}, {"filter", output.filter}});
    }
    json reply = json::parse(RequestLocked(request.dump() + "\n"), nullptr, false);
    // Raised without setting unavailable_, so only this file fails and later files are still
    // converted.
    if (reply.is_discarded()) throw OfficeFailure("LibreOffice's helper answered nonsense", false);
    if (reply.value("ok", false)) return;
    // LibreOffice itself ended: the reason is kept, so every later call fails at once.
    if (reply.value("stopped", false)) {
        unavailable_ =
            "LibreOffice stopped during the batch (it ended or was ended); no further "
            "file is converted";
        throw OfficeFailure(*unavailable_, true);
    }
    std::string detail = reply.value("error", std::string());
    if (reply.value("unreadable", false)) {
        throw OfficeFailure("LibreOffice could not open it: it is damaged or password-protected" +
                                (detail.empty() ? "" : " (" + detail + ")"),
                            false);
    }
    throw OfficeFailure("LibreOffice could not convert it: " + detail, false);
}

std::string Office::WorkPath(const std::string& extension) {
    std::lock_guard lock(mutex_);
    StartLocked(kReadingNeeds);
    // Work files are numbered, e.g. "<folder>/1.docx", then "<folder>/2.pdf", so no two requests
    // share a path.
    return folder_ + "/" + std::to_string(++next_) + "." + extension;
}

void Office::Stop() {
    std::lock_guard lock(mutex_);
    StopLocked();
    // Forgetting the reason lets a later Start try again.
    unavailable_.reset();
}

void Office::StopLocked() {
    if (helper_) {
        // The helper is asked to quit before Finish, and then the handle is dropped.
        helper_->Send(json({{"op", "quit"}}).dump() + "\n");
        helper_->Finish();
        helper_.reset();
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(FsPath(folder_), ignored);  // the helper removes it too
        folder_.clear();
    }
}

void Office::KillForTest() {
    std::lock_guard lock(mutex_);
    if (helper_) helper_->KillOffice();
}

}  // namespace tessary::convert
