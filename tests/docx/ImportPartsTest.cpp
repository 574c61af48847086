// Relationships and the parts they reach: images stored once, hyperlinks, headers of the
// master's own sections, charts with everything they hold.

#include <cctype>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "docx/ImportTestSupport.h"

namespace tessary::test {
namespace {

// Path of the main document part, passed to every Select, Value and RelTarget call in this file
// that reads the body or its relationships.
const char* kMain = "word/document.xml";

// Builds one paragraph holding an inline picture: relId becomes the a:blip r:embed value and id
// the wp:docPr id, so two calls with the same id give clashing drawing ids that the import is
// expected to resolve.
std::string Picture(const std::string& relId, int id) {
    return R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id=")" +
           std::to_string(id) +
           R"(" name="Picture"/><a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
           R"(<pic:pic><pic:nvPicPr><pic:cNvPr id="0" name="p.png"/><pic:cNvPicPr/></pic:nvPicPr>)"
           R"(<pic:blipFill><a:blip r:embed=")" +
           relId +
           R"("/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x="0" y="0"/>)"
           R"(<a:ext cx="9525" cy="9525"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>)"
           R"(</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

// The master uses docPr ids 1, 2 and 3 and the target already uses 1, so the import must renumber
// to end with four distinct ids.
TEST(ImportParts, ImagesAreStoredOnceWithFreshNamesAndUniqueDrawingIds) {
    // The master shows red twice through one relationship and blue once; the target already
    // holds the red image under the master's blue image's name.
    DocxBuilder master =
        DocxBuilder(Picture("rIdRed", 1) + Picture("rIdRed", 2) + Picture("rIdBlue", 3))
            .Part("word/media/red.png", "image/png", RedPng())
            .Part("word/media/image1.png", "image/png", BluePng())
            .MainRel("rIdRed", "image", "media/red.png")
            .MainRel("rIdBlue", "image", "media/image1.png");
    // The target's image1.png holds red bytes, so that name is taken by content equal to the
    // master's red image and different from the master's blue image1.png.
    DocxBuilder target = DocxBuilder(Picture("rId7", 1))
                             .Part("word/media/image1.png", "image/png", RedPng())
                             .MainRel("rId7", "image", "media/image1.png");
    // ImportRun merges the master into the target; every later check reads the merged target.
    ImportRun run(master, target);

    // Four blips are expected: the target's own picture first, then the master's three pictures in
    // their order.
    auto blips = run.Select(kMain, "//a:blip/@r:embed");
    ASSERT_EQ(blips.size(), 4u);
    // The first imported red picture points at the target's existing image1.png because its bytes
    // match, so red is stored once and not copied again.
    EXPECT_EQ(run.RelTarget(kMain, blips[1].attribute().value()), "word/media/image1.png");
    // Both red pictures come through one relationship in the master and must still share a single
    // relationship id after the import.
    EXPECT_STREQ(blips[1].attribute().value(), blips[2].attribute().value());
    std::string blue = run.RelTarget(kMain, blips[3].attribute().value());
    // Blue cannot take image1.png, whose name already holds red content, so it must land under
    // another name while keeping its own bytes.
    EXPECT_NE(blue, "word/media/image1.png");
    EXPECT_EQ(run.target().ReadPart(blue), BluePng());
    // Red is reused from the target, so the master's red.png part name never appears in the
    // target.
    EXPECT_FALSE(run.target().HasPart("word/media/red.png"));

    auto ids = run.Select(kMain, "//wp:docPr/@id");
    std::set<std::string> unique;
    // Collects each docPr id into a set; four entries mean no two drawings share an id.
    for (auto id : ids) unique.insert(id.attribute().value());
    EXPECT_EQ(unique.size(), 4u);
    // An empty string means the saved package passed validation with no message.
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// Both master relationships are external: one hyperlink and one linked, not embedded, picture.
TEST(ImportParts, HyperlinkAndExternalImageStayExternal) {
    DocxBuilder master =
        DocxBuilder(
            R"(<w:p><w:hyperlink r:id="rIdLink"><w:r><w:t>site</w:t></w:r></w:hyperlink></w:p>)" +
            Picture("rIdLinked", 1))
            .MainRel("rIdLink", "hyperlink", "https://example.com/a?b=1", true)
            .MainRel("rIdLinked", "image", "file:///pictures/a.png", true);
    // The target already uses rIdLink for a different hyperlink, which forces the imported
    // hyperlink onto a new relationship id.
    ImportRun run(master,
                  DocxBuilder().MainRel("rIdLink", "hyperlink", "https://other.example", true));
    std::string link = run.Value(kMain, "string(//w:hyperlink/@r:id)");
    // The imported hyperlink must not reuse the target's rIdLink id.
    EXPECT_NE(link, "rIdLink");
    // The new id still resolves to the master's own link address.
    EXPECT_EQ(run.RelTarget(kMain, link), "https://example.com/a?b=1");
    // The target's own relationship under rIdLink keeps its address.
    EXPECT_EQ(run.RelTarget(kMain, "rIdLink"), "https://other.example");
    // The picture's relationship is looked up by its r:embed id and must still be marked external,
    // so no image bytes are pulled into the package.
    EXPECT_TRUE(
        run.target().Rels(kMain).ById(run.Value(kMain, "string(//a:blip/@r:embed)"))->external);
}

TEST(ImportParts, SectionBreakBringsItsHeaderWithTheHeadersImage) {
    // The first paragraph ends a section whose header is rIdHeader; the body's final sectPr names
    // rIdLastHeader for the last section.
    std::string body =
        R"(<w:p><w:pPr><w:sectPr><w:headerReference w:type="default" r:id="rIdHeader"/></w:sectPr></w:pPr>)"
        R"(<w:r><w:t>first section</w:t></w:r></w:p><w:p><w:r><w:t>last section</w:t></w:r></w:p>)"
        R"(<w:sectPr><w:headerReference w:type="default" r:id="rIdLastHeader"/></w:sectPr>)";
    // header1.xml holds a picture whose image is reached only through the header's own
    // relationships, not the main part's.
    DocxBuilder master = DocxBuilder(body)
                             .Header("rIdHeader", "word/header1.xml", Picture("rIdLogo", 5))
                             .Header("rIdLastHeader", "word/header2.xml", "<w:p/>")
                             .Part("word/media/logo.png", "image/png", BluePng())
                             .Rel("word/header1.xml", "rIdLogo", "image", "media/logo.png");
    // The target already has a header named header1.xml with a picture of docPr id 1 and an
    // image1.png, so the imported header and its image must avoid both names.
    DocxBuilder target =
        DocxBuilder(
            R"(<w:p/><w:sectPr><w:headerReference w:type="default" r:id="rIdH"/></w:sectPr>)")
            .Header("rIdH", "word/header1.xml", Picture("rIdPic", 1))
            .Part("word/media/image1.png", "image/png", RedPng())
            .Rel("word/header1.xml", "rIdPic", "image", "media/image1.png");
    ImportRun run(master, target);

    // One reference comes from the imported paragraph-level sectPr and one from the target's own
    // final sectPr; the test reads the first as the imported one.
    auto refs = run.Select(kMain, "//w:headerReference/@r:id");
    ASSERT_EQ(refs.size(), 2u) << "the master's final section properties stay behind";
    std::string header = run.RelTarget(kMain, refs[0].attribute().value());
    ASSERT_NE(header, "");
    // header1.xml is taken by the target's header, so the imported header needs a fresh part name.
    EXPECT_NE(header, "word/header1.xml");
    // Follows the copied header's own relationship from its blip to the image part and checks that
    // it holds the master's blue bytes.
    EXPECT_EQ(run.target().ReadPart(
                  run.RelTarget(header, run.Value(header, "string(//a:blip/@r:embed)"))),
              BluePng());
    // The header picture had docPr id 5 in the master and must not clash with the target header's
    // id 1.
    EXPECT_NE(run.Value(header, "string(//wp:docPr/@id)"), "1");
    int headers = 0;
    // Counts parts whose names start with word/header: the target's own header plus the one
    // imported header gives 2.
    for (const auto& part : run.target().PartNames()) headers += part.starts_with("word/header");
    EXPECT_EQ(headers, 2) << "the last section's header stays behind";
    EXPECT_EQ(run.SaveAndValidate(), "");
}

// A chart part carries two relationships of its own, an embedded workbook and a chart style, and
// both must follow the chart into the target.
TEST(ImportParts, ChartComesWithItsWorkbookAndStyleParts) {
    const char* chartType = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
    // The chart's c:externalData points through rIdBook to the workbook, so the copied chart's
    // relationships must keep that id resolvable.
    std::string chart =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<c:chartSpace xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart")"
        R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<c:chart><c:plotArea><c:layout/></c:plotArea></c:chart><c:externalData r:id="rIdBook"/></c:chartSpace>)";
    // The drawing refers to the chart through c:chart r:id in the main part, not through an
    // a:blip.
    std::string body =
        R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="9525" cy="9525"/><wp:docPr id="1" name="Chart"/>)"
        R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/chart">)"
        R"(<c:chart xmlns:c="http://schemas.openxmlformats.org/drawingml/2006/chart" r:id="rIdChart"/>)"
        R"(</a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
    DocxBuilder master =
        DocxBuilder(body)
            .Part("word/charts/chart1.xml", chartType, chart)
            .Part("word/embeddings/Book.xlsx",
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "PK-book")
            .Part(
                "word/charts/style1.xml", "application/vnd.ms-office.chartstyle+xml",
                R"(<cs:chartStyle xmlns:cs="http://schemas.microsoft.com/office/drawing/2012/chartStyle" id="201"/>)")
            .MainRel("rIdChart", "chart", "charts/chart1.xml")
            .Rel("word/charts/chart1.xml", "rIdBook", "package", "../embeddings/Book.xlsx")
            .Rel("word/charts/chart1.xml", "rIdStyle",
                 "http://schemas.microsoft.com/office/2011/relationships/chartStyle", "style1.xml");
    // The target holds a chart1.xml part with no relationships, so the master's chart cannot keep
    // that name.
    DocxBuilder target = DocxBuilder().Part("word/charts/chart1.xml", chartType, chart);
    ImportRun run(master, target);

    // Follows c:chart r:id in the merged body to find the part the imported chart was copied to.
    std::string copy = run.RelTarget(kMain, run.Value(kMain, "string(//c:chart/@r:id)"));
    ASSERT_NE(copy, "");
    EXPECT_NE(copy, "word/charts/chart1.xml");
    // The copy must be registered under the chart content type, not only written as a part.
    EXPECT_EQ(run.target().ContentType(copy), chartType);
    // Resolves the copied chart's externalData id through the copy's own relationships to the
    // workbook part.
    std::string book = run.RelTarget(copy, run.Value(copy, "string(//c:externalData/@r:id)"));
    EXPECT_EQ(run.target().ReadPart(book), "PK-book");
    // The style relationship type is a full URI, so it is matched by suffix, and the part it
    // resolves to must also exist.
    bool hasStyle = false;
    for (const auto& rel : run.target().Rels(copy).All())
        hasStyle |= rel.type.ends_with("/chartStyle") &&
                    run.target().HasPart(run.target().Rels(copy).ResolveTarget(rel));
    EXPECT_TRUE(hasStyle);
}

TEST(ImportParts, AltChunkMislabelledAsXmlIsCarriedOverByteForByte) {
    // Some producers store a whole package as an alt-chunk under an XML content type.
    const std::string chunk = std::string("PK\x03\x04", 4) + "not xml at all";
    // The part is declared as main-document XML although its bytes are not XML, which the import
    // must tolerate.
    DocxBuilder master =
        DocxBuilder(R"(<w:altChunk r:id="rIdChunk"/><w:p><w:r><w:t>After</w:t></w:r></w:p>)")
            .Part(
                "word/afchunk.dat",
                "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
                chunk)
            .MainRel("rIdChunk", "aFChunk", "afchunk.dat");
    // An empty target gives no name clash, so only the byte copy itself is tested.
    ImportRun run(master, DocxBuilder());

    std::string copy = run.RelTarget(kMain, run.Value(kMain, "string(//w:altChunk/@r:id)"));
    ASSERT_NE(copy, "");
    // The whole part is compared byte for byte, so any parsing or re-serialising of the chunk
    // fails the test.
    EXPECT_EQ(run.target().ReadPart(copy), chunk);
}

// A content control bound to custom XML data: the data part comes along with its properties,
// unless the target already holds data of the same store item id.
DocxBuilder WithCustomXml(DocxBuilder builder, const std::string& itemId, const std::string& data) {
    // The properties part carries the store item id that data bindings and the import use to tell
    // data parts apart.
    std::string props =
        R"(<ds:datastoreItem ds:itemID=")" + itemId +
        R"(" xmlns:ds="http://schemas.openxmlformats.org/officeDocument/2006/customXml"/>)";
    // The properties part is reached from the data part's relationships, while the main part
    // reaches the data part with a target relative to word/, hence the leading ../.
    return builder.Part("customXml/item1.xml", "application/xml", data)
        .Part("customXml/itemProps1.xml",
              "application/vnd.openxmlformats-officedocument.customXmlProperties+xml", props)
        .Rel("customXml/item1.xml", "rId1", "customXmlProps", "itemProps1.xml")
        .MainRel("rIdData", "customXml", "../customXml/item1.xml");
}

// The data of the target's custom XML part with that store item id (compared without case).
std::string BoundItemText(ImportRun& run, const std::string& itemId) {
    // Uppercases a copy; the cast to unsigned char keeps std::toupper defined for bytes above 127.
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // Walks every customXml relationship of the main part, then every relationship of that data
    // part, and returns the first data whose related part's itemID matches; returns an empty
    // string if none does.
    for (const auto& rel : run.target().Rels(kMain).All()) {
        if (!rel.type.ends_with("/customXml")) continue;
        std::string item = run.target().Rels(kMain).ResolveTarget(rel);
        for (const auto& propsRel : run.target().Rels(item).All())
            if (upper(run.Value(run.target().Rels(item).ResolveTarget(propsRel),
                                "string(/*/@ds:itemID)")) == upper(itemId))
                return run.target().ReadPart(item);
    }
    return "";
}

TEST(ImportParts, CustomXmlBoundToAContentControlComesAlongOnce) {
    // The store item id that the content control's dataBinding names and the master's data part
    // declares.
    const std::string id = "{A1B2C3D4-2222-3333-4444-55555555BEEF}";
    std::string body =
        R"(<w:sdt><w:sdtPr><w:dataBinding w:xpath="/r/a" w:storeItemID=")" + id +
        R"("/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>bound</w:t></w:r></w:p></w:sdtContent></w:sdt>)";
    DocxBuilder master = WithCustomXml(DocxBuilder(body), id, "<r><a>master</a></r>");
    // One target per case, with the data the binding should end up reading and the number of
    // custom XML data parts expected afterwards.
    struct Case {
        const char* name;
        DocxBuilder target;
        const char* boundData;
        int dataParts;
    };
    // Worked cases: no data in the target gives the master's data and 1 part; another id gives
    // both, 2 parts; the same id in lower case keeps the target's data and still 1 part.
    Case cases[] = {
        {"target without custom XML", DocxBuilder(), "<r><a>master</a></r>", 1},
        {"target with other data",
         WithCustomXml(DocxBuilder(), "{99999999-0000-0000-0000-0000000000AA}", "<x/>"),
         "<r><a>master</a></r>", 2},
        {"target with the same item in lower case",
         WithCustomXml(DocxBuilder(), "{a1b2c3d4-2222-3333-4444-55555555beef}",
                       "<r><a>target</a></r>"),
         "<r><a>target</a></r>", 1},
    };
    for (const auto& c : cases) {
        // Labels any failure below with the case's name, since all cases run in one test.
        SCOPED_TRACE(c.name);
        ImportRun run(master, c.target);
        // A substring match lets the data part hold more than the expected fragment and still
        // pass.
        EXPECT_THAT(BoundItemText(run, id), testing::HasSubstr(c.boundData));
        int dataParts = 0;
        // Counts the main part's relationships to custom XML data, which is how the test tells
        // whether the master's data was added.
        for (const auto& rel : run.target().Rels(kMain).All())
            dataParts += rel.type.ends_with("/customXml");
        EXPECT_EQ(dataParts, c.dataParts);
        EXPECT_EQ(run.SaveAndValidate(), "");
    }
}
}  // namespace
}  // namespace tessary::test
