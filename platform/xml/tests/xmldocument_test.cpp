/*
 * Exercises the xml classes on strings and on files in temporary folders: loading, error reports,
 * external references, the size limit, transforms, editing and saving. Where a document may be
 * either refused or accepted, the tests check what must not appear in the result instead of which
 * way it went. Nodes point into the tree of their DOMDocument, so the document is kept alive for
 * as long as its nodes are used.
 */
#include "platform/xml/xmldocument.h"

#include "common/testsupport/testsupport.h"
#include "common/vbnum.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace xml;

namespace {

// Copies each node and attribute unchanged, so the layout of the result comes from the output
// settings alone. %1 takes the value of indent, "yes" or "no".
const char* kIdentita =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\r\n"
    "     <xsl:output method=\"xml\" version=\"1.0\" encoding=\"UTF-8\" indent=\"%1\"/>\r\n"
    "     <xsl:template match=\"@* | node()\">\r\n"
    "          <xsl:copy>\r\n"
    "               <xsl:apply-templates select=\"@* | node()\" />\r\n"
    "          </xsl:copy>\r\n"
    "     </xsl:template>\r\n"
    "</xsl:stylesheet>";

// Uses EXPECT because a function that returns a value cannot hold an ASSERT. A sheet that does not
// parse therefore still reaches transformNode, with a null node, and ends as a vb::Error.
QString Trasforma(DOMDocument& doc, const QString& foglio) {
    DOMDocument xsl;
    EXPECT_TRUE(xsl.loadXML(foglio)) << xsl.parseError().reason.toStdString();
    return doc.transformNode(xsl.documentElement());
}

} // namespace

TEST(XmlDocument, LoadsAndSelectsTheFirstChildByName) {
    testsupport::TempDir dir;
    // The byte e0 is "à" in Latin-1 and is not valid UTF-8 before a space, so the load succeeds
    // only if the declared encoding is followed.
    const QString path = dir.Write(QStringLiteral("p.kyk"),
                                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<R a=\"1\">\n"
                                   "  <TITOLO>Citt\xe0 &amp; borgo</TITOLO>\n  <TITOLO>secondo</TITOLO>\n"
                                   "  <X><TITOLO>profondo</TITOLO></X>\n</R>\n");
    DOMDocument doc;
    EXPECT_EQ(doc.readyState(), 0);
    doc.setAsync(false);
    ASSERT_TRUE(doc.load(path));
    EXPECT_EQ(doc.readyState(), 4);
    EXPECT_EQ(doc.parseError().errorCode, 0);
    const Node root = doc.documentElement();
    EXPECT_EQ(root.nodeName(), QStringLiteral("R"));
    EXPECT_EQ(root.getAttribute(QStringLiteral("a")), QStringLiteral("1"));
    // Two and not three: the TITOLO inside X is no direct child. getElementsByTagName below goes
    // down the whole tree and finds it.
    ASSERT_EQ(root.selectNodes(QStringLiteral("TITOLO")).size(), 2u);
    // Declared Latin-1 is read as such and written back as UTF-8.
    EXPECT_EQ(root.selectSingleNode(QStringLiteral("TITOLO")).text(), QStringLiteral("Città & borgo"));
    EXPECT_TRUE(root.selectSingleNode(QStringLiteral("NIENTE")).isNull());
    EXPECT_EQ(root.getElementsByTagName(QStringLiteral("TITOLO")).size(), 3u);
    EXPECT_TRUE(doc.xml().contains(QStringLiteral("encoding=\"UTF-8\"")));
    EXPECT_TRUE(doc.xml().contains(QStringLiteral("Città &amp; borgo")));
}

TEST(XmlDocument, ReportsParseErrorsWithLineAndSource) {
    struct Caso {
        const char* testo;
        long riga;
        const char* sorgente;
    } casi[] = {
        {"", 0, ""},
        {"non è XML", 1, "non è XML"},
        {"<a>\n  <b>\n</a>", 3, "</a>"},
        {"<?xml version=\"1.0\"?>\n<!-- solo un commento -->\n", 0, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        DOMDocument doc;
        EXPECT_FALSE(doc.loadXML(QString::fromUtf8(c.testo)));
        // 4 means that loading is over, not that it went well; errorCode tells the two apart.
        EXPECT_EQ(doc.readyState(), 4);
        EXPECT_NE(doc.parseError().errorCode, 0);
        EXPECT_FALSE(doc.parseError().reason.isEmpty());
        EXPECT_TRUE(doc.documentElement().isNull());
        EXPECT_TRUE(doc.xml().isEmpty());
        if (c.riga) {
            EXPECT_EQ(doc.parseError().line, c.riga);
            if (c.sorgente) {
                EXPECT_EQ(doc.parseError().srcText, QString::fromUtf8(c.sorgente));
            }
        }
    }
    // A failed load empties what an earlier one held.
    DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<a/>")));
    // The path does not exist, so this fails before any parsing, and the tree of the load above
    // must be gone all the same.
    EXPECT_FALSE(doc.load(QStringLiteral("/percorso/che/non/esiste.kyk")));
    EXPECT_TRUE(doc.documentElement().isNull());
}

TEST(XmlDocument, NeverReadsExternalEntitiesNorTheNetwork) {
    testsupport::TempDir dir;
    const QString segreto = dir.Write(QStringLiteral("segreto.txt"), "PAROLA-SEGRETA");
    const QString dtd = dir.Write(QStringLiteral("est.dtd"), "<!ENTITY y \"DA-DTD-ESTERNA\">");
    // The ways a document can point outside itself: an entity by file URL, an entity by plain
    // path, an external DTD, a parameter entity that pulls in declarations, and an entity on the
    // network.
    const QString testi[] = {
        QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"file://%1\">]><r><t>&x;</t></r>").arg(segreto),
        QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"%1\">]><r><t>&x;</t></r>").arg(segreto),
        QStringLiteral("<!DOCTYPE r SYSTEM \"%1\"><r><t>&y;</t></r>").arg(dtd),
        QStringLiteral("<!DOCTYPE r [<!ENTITY % p SYSTEM \"%1\"> %p;]><r><t>&y;</t></r>").arg(dtd),
        QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM \"http://192.0.2.1/x\">]><r><t>&x;</t></r>"),
    };
    for (const QString& t : testi) {
        SCOPED_TRACE(t.toStdString());
        QElapsedTimer tempo;
        tempo.start();
        DOMDocument doc;
        // Refusing the document is as good as loading it with the reference unread, so a failed
        // load passes.
        if (doc.loadXML(t)) {
            EXPECT_TRUE(doc.hasDocumentType());
            // Both are searched, because text() skips entity references while xml() writes out the
            // declarations and references too.
            const QString testo = doc.documentElement().text() + doc.xml();
            EXPECT_FALSE(testo.contains(QStringLiteral("PAROLA-SEGRETA")));
            EXPECT_FALSE(testo.contains(QStringLiteral("DA-DTD-ESTERNA")));
        }
        // The network address is from a range reserved for documentation, where an attempt to
        // connect would typically hang; the time limit would show it.
        EXPECT_LT(tempo.elapsed(), 5000);
    }
    // Nested internal entities are not multiplied out.
    QString bomba = QStringLiteral("<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxx\">");
    // Each level names the one below ten times: a0 is 10 characters, a1 100, and a9 would be
    // 10,000,000,000 if it were multiplied out.
    for (int i = 1; i < 10; ++i)
        bomba +=
            QStringLiteral("<!ENTITY a%1 \"&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;&a%2;\">").arg(i).arg(i - 1);
    bomba += QStringLiteral("]><r>&a9;</r>");
    DOMDocument doc;
    if (doc.loadXML(bomba)) {
        // Text and dump together stay near the size of the source, far below what even a few
        // levels of expansion would give.
        EXPECT_LT(doc.documentElement().text().size() + doc.xml().size(), 100000);
    }
}

TEST(XmlDocument, RefusesADocumentBeyondTheSizeLimit) {
    QString grande = QStringLiteral("<r>");
    // The filling alone reaches the limit and the two tags add 7 bytes, which takes the document
    // just past it. A document of exactly the limit is not refused for its size.
    grande += QString(int(kMaxDocumentBytes), u'x');
    grande += QStringLiteral("</r>");
    DOMDocument doc;
    EXPECT_FALSE(doc.loadXML(grande));
    EXPECT_NE(doc.parseError().errorCode, 0);
}

TEST(XmlDocument, IdentityTransformIndentsWithTabsOrUnindents) {
    DOMDocument doc;
    // An indented source: its layout goes at load, the transform lays it out anew.
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<R>\n    <A x=\"1\"><B>uno</B><!--nota--></A>\n  <C/>\n</R>")));
    // The result shows one tab for each level. B stays on one line because it holds text, and
    // white space added there would change its content.
    const QString indentato = Trasforma(doc, QString::fromLatin1(kIdentita).arg(QStringLiteral("yes")));
    EXPECT_EQ(indentato.toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n\t<A x=\"1\">\n\t\t<B>uno</B>\n"
                          "\t\t<!--nota-->\n\t</A>\n\t<C/>\n</R>\n"));
    // The same document is transformed a second time, so the first transform must have left it as
    // it was. With no indent the elements follow each other on one line, which shows that the
    // source's spaces are gone from the tree.
    const QString compatto = Trasforma(doc, QString::fromLatin1(kIdentita).arg(QStringLiteral("no")));
    EXPECT_EQ(compatto.toStdString(), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                  "<R><A x=\"1\"><B>uno</B><!--nota--></A><C/></R>"));
    // With whitespace kept, the source keeps its own layout.
    DOMDocument conservato;
    // Must come before loadXML, since it decides how the text is parsed and does nothing to a tree
    // already built.
    conservato.setPreserveWhiteSpace(true);
    ASSERT_TRUE(conservato.loadXML(QStringLiteral("<R>\n    <A/>\n</R>")));
    EXPECT_TRUE(conservato.xml().contains(QStringLiteral("\n    <A/>\n")));
}

TEST(XmlDocument, TransformsReachNothingOutside) {
    testsupport::TempDir dir;
    const QString segreto = dir.Write(QStringLiteral("segreto.xml"), "<s>PAROLA-SEGRETA</s>");
    const QString importato =
        dir.Write(QStringLiteral("imp.xsl"),
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>");
    DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<r/>")));
    // Three ways for a stylesheet to reach out: document() reads a file, xsl:import loads another
    // sheet, and exsl:document writes a file.
    const QString fogli[] = {
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:template match=\"/\"><o><xsl:copy-of select=\"document('%1')\"/></o></xsl:template>"
                       "</xsl:stylesheet>")
            .arg(segreto),
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                       "<xsl:import href=\"%1\"/><xsl:template match=\"/\"><o/></xsl:template></xsl:stylesheet>")
            .arg(importato),
        QStringLiteral("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
                       "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
                       "<xsl:template match=\"/\"><exsl:document href=\"%1/scritto.xml\"><o/></exsl:document>"
                       "</xsl:template></xsl:stylesheet>")
            .arg(dir.path()),
    };
    for (const QString& f : fogli) {
        SCOPED_TRACE(f.toStdString());
        // A transform may fail or give a result without the outside content; if it fails, it must
        // be with the transform's own error number.
        try {
            EXPECT_FALSE(Trasforma(doc, f).contains(QStringLiteral("PAROLA-SEGRETA")));
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), kErrTransform);
        }
    }
    // Checked after the loop, since the sheet that tries to write may end either way.
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/scritto.xml")));
    // Not a stylesheet at all.
    EXPECT_THROW(Trasforma(doc, QStringLiteral("<non-xsl/>")), vb::Error);
}

TEST(XmlDocument, EditsAndSavesThroughATemporaryFile) {
    testsupport::TempDir dir;
    DOMDocument doc;
    ASSERT_TRUE(doc.loadXML(QStringLiteral("<R><V><D>0</D></V></R>")));
    // v points into doc's own tree, so the edits made through it are what save() writes.
    Node v = doc.documentElement().selectSingleNode(QStringLiteral("V"));
    Node p = doc.createElement(QStringLiteral("P"));
    // Given as plain characters; the escapes &lt; and &amp; appear when the tree is written, as
    // the check on the saved file shows.
    p.setText(QStringLiteral("a < b & c"));
    // P goes before D and, on the next line, Q after it, which gives the order P, D, Q expected
    // below.
    v.insertBefore(p, v.firstChild());
    Node q = v.appendChild(doc.createElement(QStringLiteral("Q")));
    EXPECT_EQ(q.parentNode(), v);
    const QString path = dir.path() + QStringLiteral("/out.xml");
    ASSERT_TRUE(doc.save(path));
    DOMDocument letto;
    ASSERT_TRUE(letto.load(path));
    EXPECT_TRUE(letto.xml().contains(QStringLiteral("<V><P>a &lt; b &amp; c</P><D>0</D><Q/></V>")));
    // The target must be the one file in the folder: a temporary file left behind by save() would
    // show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xml")});

    QString errore;
    // Nothing can create this folder under /proc, not even root, so the save fails whoever runs
    // the test.
    EXPECT_FALSE(doc.save(QStringLiteral("/proc/non-scrivibile/out.xml"), &errore));
    EXPECT_FALSE(errore.isEmpty());
}
