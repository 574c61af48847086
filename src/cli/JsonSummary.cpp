#include "cli/JsonSummary.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/docx/package/PackageFileSystem.h"

namespace tessary::cli {

namespace {

using Json = nlohmann::ordered_json;

bool IsUtf8(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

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
    target["status"] = result.done ? "done" : result.skipped ? "skipped" : "failed";
    target["error"] = result.done || result.skipped ? Json(nullptr) : Json(result.error);
    target["ms"] = Rounded(result.ms);
    return target;
}

}  // namespace

std::string SummaryJson(const std::vector<TargetResult>& results, double seconds,
                        long peakMemoryKiB) {
    Json summary = Json::object();
    summary["targets"] = Json::array();
    for (const TargetResult& result : results) summary["targets"].push_back(TargetJson(result));
    BatchCounts counts = CountResults(results);
    summary["done"] = counts.done;
    summary["skipped"] = counts.skipped;
    summary["failed"] = counts.failed;
    summary["seconds"] = Rounded(seconds);
    summary["targets_per_second"] =
        seconds > 0 ? std::round(static_cast<double>(results.size()) / seconds * 10) / 10 : 0.0;
    summary["peak_memory_mib"] = std::round(peakMemoryKiB / 1024.0 * 10) / 10;
    return summary.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    docx::WriteFileAtomically(path, text, docx::RealFileSystem());
}

}  // namespace tessary::cli
