#include "Floor.h"

#include <cstdio>
#include <deque>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>
#include <zip.h>

namespace tessary::bench {

namespace {

const std::set<std::string> kRewritten = {"[Content_Types].xml", "word/document.xml",
                                          "word/styles.xml", "word/numbering.xml",
                                          "word/_rels/document.xml.rels"};

std::string ReadEntry(zip_t* zip, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_index(zip, index, 0, &stat);
    std::string bytes(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file || zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
        throw std::runtime_error("cannot read a part");
    }
    zip_fclose(file);
    return bytes;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

std::string Reserialized(const std::string& xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(),
                              pugi::parse_default | pugi::parse_declaration)) {
        throw std::runtime_error("malformed XML");
    }
    StringWriter writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    return writer.text;
}

void Add(zip_t* out, const char* name, zip_source_t* source) {
    if (!source || zip_file_add(out, name, source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        throw std::runtime_error(std::string("cannot add ") + name);
    }
}

}  // namespace

void RewriteUnchanged(const std::string& in, const std::string& out) {
    int error = 0;
    zip_t* source = zip_open(in.c_str(), ZIP_RDONLY, &error);
    std::string temporary = out + ".tmp";
    zip_t* target = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::deque<std::string> rewritten;  // must outlive zip_close
    zip_int64_t count = zip_get_num_entries(source, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(source, index, 0);
        if (kRewritten.count(name)) {
            rewritten.push_back(Reserialized(ReadEntry(source, index)));
            const std::string& bytes = rewritten.back();
            Add(target, name, zip_source_buffer(target, bytes.data(), bytes.size(), 0));
        } else {
            Add(target, name, zip_source_zip(target, source, index, ZIP_FL_COMPRESSED, 0, -1));
        }
    }
    if (zip_close(target) < 0) throw std::runtime_error("cannot write " + out);
    zip_discard(source);
    std::rename(temporary.c_str(), out.c_str());
}

}  // namespace tessary::bench
