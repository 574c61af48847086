/*
 * Turns each target's result into a JSON object and streams the summary through a sink one piece
 * at a time. SummaryWriter::Add emits the opening and then each entry, and Finish emits the totals
 * that close the object, so every Add must come before the single Finish. SummaryJson collects the
 * pieces into a string, while SummaryFile appends them to a streamed file and commits it at
 * Finish. Names are written with invalid UTF-8 replaced, plus a hexadecimal copy of their bytes
 * when needed.
 */
#include "cli/JsonSummary.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/docx/package/PackageFileSystem.h"
#include "shell/Failure.h"

namespace tessary::cli {

namespace {

using Json = nlohmann::ordered_json;

// With its default strict error handler, dump throws type_error on invalid UTF-8, and this catch
// turns that into false.
bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

// Two lowercase digits per byte, high nibble first: the byte 0xC3 gives "c3".
std::string Hexadecimal(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

void PutName(Json& object, const std::string& key, const std::string& name) {
    object[key] = name;
    if (!IsUtf8(name)) object[key + "_hex"] = Hexadecimal(name);
}

// Milliseconds are measured, not counted: three decimals are plenty.
double Rounded(double value) { return std::round(value * 1000) / 1000; }

Json TargetJson(const TargetResult& result) {
    Json target = Json::object();
    PutName(target, "path", result.path);
    PutName(target, "output", result.output);
    if (!result.pdf.empty()) PutName(target, "pdf", result.pdf);
    // done wins over skipped, and anything else is failed; only a failed target gets its error as
    // a string.
    target["status"] = result.done ? "done" : result.skipped ? "skipped" : "failed";
    target["error"] = result.done || result.skipped ? Json(nullptr) : Json(result.error);
    target["ms"] = Rounded(result.ms);
    return target;
}

// text, each line but the first indented by indent spaces.
std::string Indented(const std::string& text, const std::string& indent) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

// Two-space indents, with invalid UTF-8 replaced by U+FFFD instead of throwing.
std::string Dumped(const Json& json) {
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

constexpr const char* kOpening = "{\n  \"targets\": [";

SummaryWriter::SummaryWriter(Sink sink) : sink_(std::move(sink)) {}

void SummaryWriter::Add(const TargetResult& result) {
    std::string entry = Indented(Dumped(TargetJson(result)), "    ");
    // The first entry is led by the opening of the object and of the targets array, and later
    // entries by a comma. Each entry is indented four spaces so that it sits inside the array.
    sink_((targets_ == 0 ? std::string(kOpening) + "\n    " : ",\n    ") + entry);
    ++targets_;
    counts_.Add(result);
}

// With no target added, the empty array is opened and closed at once here. substr(2) removes only
// the totals' leading "{\n", so their closing brace ends the whole summary.
void SummaryWriter::Finish(double seconds, long peakMemoryKiB) {
    Json totals = Json::object();
    totals["done"] = counts_.done;
    totals["skipped"] = counts_.skipped;
    totals["failed"] = counts_.failed;
    totals["seconds"] = Rounded(seconds);
    totals["targets_per_second"] =
        seconds > 0 ? std::round(static_cast<double>(targets_) / seconds * 10) / 10 : 0.0;
    // One decimal of MiB: 1536 KiB gives 1.5.
    totals["peak_memory_mib"] = std::round(peakMemoryKiB / 1024.0 * 10) / 10;
    // The totals' own braces dropped: they continue the summary's object.
    sink_((targets_ == 0 ? std::string(kOpening) + "],\n" : "\n  ],\n") + Dumped(totals).substr(2) +
          "\n");
}

std::string SummaryJson(const std::vector<TargetResult>& results, double seconds,
                        long peakMemoryKiB) {
    std::string text;
    SummaryWriter writer([&](std::string_view piece) { text += piece; });
    for (const TargetResult& result : results) writer.Add(result);
    writer.Finish(seconds, peakMemoryKiB);
    return text;
}

// The sink holds this, so every piece the writer emits goes through this object's Write.
SummaryFile::SummaryFile(const std::string& path)
    : writer_([this](std::string_view text) { Write(text); }) {
    // When the file cannot be created, its description is kept and file_ stays empty, so Write
    // drops every piece and Finish returns that description.
    try {
        file_ = std::make_unique<docx::StreamedFile>(path, docx::RealFileSystem());
    } catch (const Failure& failure) {
        failure_ = failure.description();
        file_.reset();
    }
}

SummaryFile::~SummaryFile() = default;

void SummaryFile::Add(const TargetResult& result) { writer_.Add(result); }

std::string SummaryFile::Finish(double seconds, long peakMemoryKiB) {
    writer_.Finish(seconds, peakMemoryKiB);
    // Only a file that received every piece is committed; after any failure it is released without
    // a commit.
    if (file_ && failure_.empty()) {
        try {
            file_->Commit();
        } catch (const Failure& failure) {
            failure_ = failure.description();
        }
    }
    file_.reset();
    return failure_;
}

// The first failure is kept, and later pieces are dropped.
void SummaryFile::Write(std::string_view text) {
    if (!file_ || !failure_.empty()) return;
    try {
        file_->Append(text);
    } catch (const Failure& failure) {
        failure_ = failure.description();
    }
}

}  // namespace tessary::cli
