#include "cli/JsonSummary.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "shell/Failure.h"

namespace tessary::cli {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(i + 1) >= 0xA0) return 0;  // surrogate
    if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && byte(i + 1) >= 0x90) return 0;  // beyond U+10FFFF
    return length;
}

void AppendEscaped(char c, std::string& json) {
    switch (c) {
        case '"':
            json += "\\\"";
            return;
        case '\\':
            json += "\\\\";
            return;
        case '\n':
            json += "\\n";
            return;
        case '\r':
            json += "\\r";
            return;
        case '\t':
            json += "\\t";
            return;
        default:
            break;
    }
    if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
        json += escape;
    } else {
        json += c;
    }
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string TargetJson(const TargetResult& result) {
    return "{\"path\": " + JsonString(result.path) + ", \"output\": " + JsonString(result.output) +
           ", \"status\": " + (result.done ? "\"done\"" : "\"failed\"") +
           ", \"error\": " + (result.done ? "null" : JsonString(result.error)) +
           ", \"ms\": " + Number(result.ms) + "}";
}

std::string TemporaryNameBeside(const std::filesystem::path& path) {
    std::random_device random;
    return path.string() + ".tmp" + std::to_string(random() % 1000000);
}

}  // namespace

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            json += "\xEF\xBF\xBD";
            ++i;
        } else if (length == 1) {
            AppendEscaped(text[i++], json);
        } else {
            json.append(text, i, length);
            i += length;
        }
    }
    return json + "\"";
}

std::string SummaryJson(const std::vector<TargetResult>& results, double seconds) {
    std::string json = "{\"targets\": [";
    std::size_t done = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        json += (i ? ",\n  " : "\n  ") + TargetJson(results[i]);
        done += results[i].done ? 1 : 0;
    }
    json += results.empty() ? "]" : "\n]";
    return json + ", \"done\": " + std::to_string(done) +
           ", \"failed\": " + std::to_string(results.size() - done) +
           ", \"seconds\": " + Number(seconds) + "}\n";
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    std::string temporary = TemporaryNameBeside(path);
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw Failure("cannot write " + path);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw Failure("cannot write " + path + ": " + error.message());
    }
}

}  // namespace tessary::cli
