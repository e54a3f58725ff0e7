/*
 * Checks the RTF writer and reader and the commands that format a selection, on documents built in
 * memory. `fmt` makes the character formats that go in, and `describe` flattens a document to
 * text, so two documents are compared as strings and a failure shows the paragraph that differs.
 * Margins are held in pixels and checked in twips, with `rtf::kTwipsPorPixel` as the factor
 * between them. Each test builds its own documents, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTemporaryDir>

#include "app/rtf.h"

namespace rtf_test {

using namespace programa;

// One line per fragment: text and the formats the pages use; one line per paragraph.
QString describe(const QTextDocument& doc) {
  QStringList out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    // The mask drops the vertical flags. A paragraph that is not justified, centred or
    // right-aligned counts as "L".
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Rounding to whole twips absorbs the error of the trip through pixels, so 567 / k * k prints
    // as 567 again.
    out << QString("P %1 li=%2 ri=%3 fi=%4%5")
               .arg((a & Qt::AlignJustify) ? "J" : (a & Qt::AlignHCenter) ? "C" : (a & Qt::AlignRight) ? "R" : "L")
               .arg(qRound(bf.leftMargin() * rtf::kTwipsPorPixel))
               .arg(qRound(bf.rightMargin() * rtf::kTwipsPorPixel))
               .arg(qRound(bf.textIndent() * rtf::kTwipsPorPixel))
               .arg(b.textList() ? " bullet" : "");
    // A fragment is a run of text in one format, so a new line here means that the format changed.
    // An empty paragraph has no fragment and gives its "P" line alone.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QStringList fam = f.fontFamilies().toStringList();
      // With no bold, italic or underline the three middle marks are empty and two blanks remain,
      // as in "Verdana 8  auto". The expected texts below depend on this spacing.
      out << QString("  [%1] %2 %3 %4%5%6 %7")
                 .arg(it.fragment().text(), fam.value(0))
                 .arg(f.fontPointSize())
                 .arg(f.fontWeight() >= QFont::DemiBold ? "b" : "")
                 .arg(f.fontItalic() ? "i" : "")
                 .arg(f.fontUnderline() ? "u" : "")
                 .arg(f.foreground().style() == Qt::NoBrush ? "auto" : f.foreground().color().name());
    }
  }
  // No line break follows the last line, so expected texts end without one.
  return out.join('\n');
}

QTextCharFormat fmt(const QString& family, double size, bool b = false, bool i = false,
                    bool u = false, QColor color = {}) {
  QTextCharFormat f;
  f.setFontFamilies(QStringList{family});
  f.setFontPointSize(size);
  f.setFontWeight(b ? QFont::Bold : QFont::Normal);
  f.setFontItalic(i);
  f.setFontUnderline(u);
  // The default QColor is invalid and leaves the foreground unset, which `describe` prints as
  // "auto"; black given explicitly would print as "#000000".
  if (color.isValid()) f.setForeground(color);
  return f;
}

TEST(Rtf, RoundTripKeepsTextFormatsAndParagraphs) {
  QTextDocument doc;
  doc.setDefaultFont(QFont("Verdana", 8));
  QTextCursor c(&doc);
  QTextBlockFormat p1;
  p1.setAlignment(Qt::AlignJustify);
  p1.setLeftMargin(567 / rtf::kTwipsPorPixel);
  p1.setRightMargin(284 / rtf::kTwipsPorPixel);
  // A negative first-line indent makes a hanging paragraph, so the sign has to survive as well.
  p1.setTextIndent(-150 / rtf::kTwipsPorPixel);
  c.setBlockFormat(p1);
  // Braces and the backslash are RTF's own syntax, so the writer has to escape them.
  c.insertText("Contas {correntes} \\ ", fmt("Verdana", 8));
  c.insertText("negrito", fmt("Verdana", 8, true));
  // RTF counts font sizes in half points, so 12.5 is a size it can hold exactly, as 25.
  c.insertText(" itálico€", fmt("Times New Roman", 12.5, false, true, false, QColor(0x80, 0, 0)));
  c.insertText("\tΩ 😀\u00a0fim", fmt("Arial", 10, true, true, true, QColor(0, 0, 255)));
  QTextBlockFormat p2;
  p2.setAlignment(Qt::AlignHCenter);
  c.insertBlock(p2);
  // U+2028 breaks the line inside the paragraph; the block count stays the same.
  c.insertText(QString("linha") + QChar(0x2028) + "partida", fmt("Verdana", 14));
  QTextBlockFormat p3;
  p3.setAlignment(Qt::AlignRight);
  c.insertBlock(p3);
  QTextBlockFormat p4;
  p4.setLeftMargin(284 / rtf::kTwipsPorPixel);
  c.insertBlock(p4);
  c.insertText("ponto um", fmt("Verdana", 8));
  QTextListFormat lf;
  lf.setStyle(QTextListFormat::ListDisc);
  QTextList* list = c.createList(lf);
  c.insertBlock(p4);
  c.insertText("ponto dois", fmt("Verdana", 8));
  // A block inserted with a plain format is outside the list, so it is added by hand.
  list->add(c.block());
  c.insertBlock(QTextBlockFormat());
  c.insertText("depois", fmt("Verdana", 8));

  const QByteArray rtf1 = rtf::escreverRtf(doc);
  EXPECT_TRUE(rtf1.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
  // Plain 7-bit output: cp1252 escapes and \u for the rest.
  for (char ch : rtf1) ASSERT_LT(uchar(ch), 0x80);
  EXPECT_TRUE(rtf1.contains("\\'e1")) << rtf1.toStdString();  // á
  EXPECT_TRUE(rtf1.contains("\\'80"));                         // €
  EXPECT_TRUE(rtf1.contains("\\u937?"));                       // Ω

  QTextDocument back;
  back.setDefaultFont(QFont("Verdana", 8));
  // The blocks compared next are the fourth and fifth, after the justified, the centred and the
  // empty paragraph.
  ASSERT_TRUE(rtf::lerRtf(rtf1, &back));
  // The second list paragraph joins the first one's list.
  EXPECT_EQ(back.begin().next().next().next().textList(),
            back.begin().next().next().next().next().textList());
  EXPECT_EQ(describe(back), describe(doc));
  // Writing the copy again must give the same bytes, which also catches differences that
  // `describe` does not print.
  EXPECT_EQ(rtf::escreverRtf(back), rtf1);
}

TEST(Rtf, ReadsAHandWrittenPage) {
  const QByteArray page =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2070{\\fonttbl{\\f0\\fswiss\\fcharset0 Verdana;}"
      "{\\f1\\froman Times New Roman{\\*\\falt Times};}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
      "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "{\\*\\generator Riched20 10.0;}{\\info{\\title Ajuda}}\\viewkind4\\uc1 \r\n"
      "\\pard\\qc\\cf1\\b\\f1\\fs28 Plano de Contas\\par\r\n"
      "\\pard\\qj\\li283\\ri567\\fi-142\\cf0\\b0\\f0\\fs16 A associa\\'e7\\'e3o regista "
      "{\\i as receitas} e\\~{\\ul despesas}\\ulnone  \\u8364\\'805\\line fim\\par\r\n"
      "{\\pict\\wmetafile8\\picw10\\pich10 0102\\bin4 }}}} 0304}"
      "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'b7}}"
      "\\li284\\cf2 item\\par\r\n"
      "\\pard\\plain texto simples\\par\r\n}\r\n";
  QTextDocument doc;
  ASSERT_TRUE(rtf::lerRtf(page, &doc));
  // Sizes are half points: \fs28 gives 14 and \fs16 gives 8. After \plain the size is RTF's
  // default of 24 half points, hence 12. The blank that ends a control word is not text, but a
  // second one is, as before "€5".
  EXPECT_EQ(describe(doc),
            "P C li=0 ri=0 fi=0\n"
            "  [Plano de Contas] Times New Roman 14 b #800000\n"
            "P J li=283 ri=567 fi=-142\n"
            "  [A associação regista ] Verdana 8  auto\n"
            "  [as receitas] Verdana 8 i auto\n"
            "  [ e\u00a0] Verdana 8  auto\n"
            "  [despesas] Verdana 8 u auto\n"
            "  [ €5" + QString(QChar(0x2028)) + "fim] Verdana 8  auto\n"
            "P L li=284 ri=0 fi=0 bullet\n"
            "  [item] Verdana 8  #0000ff\n"
            "P L li=0 ri=0 fi=0\n"
            "  [texto simples] Verdana 12  auto");
}

TEST(Rtf, NotRtfAndTruncatedInput) {
  QTextDocument doc;
  EXPECT_FALSE(rtf::lerRtf("texto simples", &doc));
  EXPECT_TRUE(doc.isEmpty());
  // Cut anywhere, the reader ends without fault and keeps what it read.
  const QByteArray full = "{\\rtf1{\\fonttbl{\\f0 Verdana;}}\\f0\\fs20 um\\par dois \\'e7\\u8364? {\\b tr";
  // The shortest cut, 5 bytes, is "{\rtf", just enough to be taken as RTF. The longer ones end
  // inside control words, hex escapes and open groups.
  for (qsizetype n = 5; n <= full.size(); ++n) {
    QTextDocument d;
    EXPECT_TRUE(rtf::lerRtf(full.left(n), &d)) << n;
  }
  // Even uncut, the text leaves two groups open, the bold one and the document's own.
  ASSERT_TRUE(rtf::lerRtf(full, &doc));
  EXPECT_EQ(doc.toPlainText(), "um\ndois ç€ tr");  // the blank after the skipped "?" is text
}

TEST(Rtf, FilesAreWrittenAndReadBack) {
  QTemporaryDir tmp;
  QTextDocument doc;
  doc.setPlainText("Página de ajuda");
  const QString path = tmp.filePath("ziv0.rtf");
  ASSERT_TRUE(rtf::gravarFicheiroRtf(path, doc));
  QTextDocument back;
  ASSERT_TRUE(rtf::carregarFicheiroRtf(path, &back));
  EXPECT_EQ(back.toPlainText(), "Página de ajuda");
  QString err;
  // The folder "nao" does not exist, so the write has to fail and fill `err`.
  EXPECT_FALSE(rtf::gravarFicheiroRtf(tmp.filePath("nao/existe.rtf"), doc, &err));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_FALSE(rtf::carregarFicheiroRtf(tmp.filePath("nada.rtf"), &back));
}

TEST(Rtf, ParagraphCommandsApplyToTheSelectedParagraphs) {
  QTextDocument doc;
  doc.setPlainText("um\ndois\ntres");
  QTextCursor c(&doc);
  // "um" and its break take positions 0 to 2, "dois" starts at 3 and "tres" at 8, so the selection
  // covers only part of each of the last two.
  c.setPosition(4);                              // inside "dois"
  c.setPosition(9, QTextCursor::KeepAnchor);     // inside "tres"
  AlinharParagrafo(c, PFA_JUSTIFY);
  // The commands work on whole paragraphs, so both partly selected ones are justified, and "um" is
  // not.
  EXPECT_EQ(describe(doc).count(" J "), 2);
  EXPECT_EQ(SelAlignment(c), std::nullopt);      // justified has no SelAlignment value
  EXPECT_FALSE(doc.begin().blockFormat().alignment() & Qt::AlignJustify);
  setSelAlignment(c, 2);
  EXPECT_EQ(SelAlignment(c), 2);
  AlinharParagrafo(c, 99);                       // unknown code: nothing changes
  EXPECT_EQ(SelAlignment(c), 2);

  AvancarMargem(c);
  AvancarMargem(c);
  // Each step is 283.5 twips, so two make 567. The comparison is a near one because the margin is
  // kept in pixels.
  EXPECT_NEAR(SelIndent(c), 567, 1e-9);
  RecuarMargem(c);
  EXPECT_NEAR(SelIndent(c), 283.5, 1e-9);
  RecuarMargem(c);
  RecuarMargem(c);                               // would go below 0: refused
  EXPECT_NEAR(SelIndent(c), 0, 1e-9);
  // From 0, one call both indents by a step and sets the bullet.
  AvancarComPonto(c);
  EXPECT_TRUE(SelBullet(c));
  EXPECT_NEAR(SelIndent(c), 283.5, 1e-9);
  EXPECT_FALSE(doc.begin().textList());
  AvancarMargem(c);                              // bullet off
  EXPECT_FALSE(SelBullet(c));
  MargemDireitaParaEsquerda(c);
  EXPECT_NEAR(SelRightIndent(c), 283.5, 1e-9);
  MargemDireitaParaDireita(c);
  // The first call brings the margin from 283.5 back to 0; the second finds it at 0 and leaves it
  // there.
  MargemDireitaParaDireita(c);
  EXPECT_NEAR(SelRightIndent(c), 0, 1e-9);
}

TEST(Rtf, CharacterStateOfTheSelection) {
  QTextDocument doc;
  doc.setPlainText("negrito normal");
  QTextCursor c(&doc);
  c.setPosition(0);
  c.setPosition(7, QTextCursor::KeepAnchor);
  // The value is false, not empty, because the whole selection agrees.
  EXPECT_EQ(SelBold(c), false);
  setSelBold(c, true);
  setSelUnderline(c, true);
  EXPECT_EQ(SelBold(c), true);
  EXPECT_EQ(SelUnderline(c), true);
  EXPECT_EQ(SelItalic(c), false);
  c.setPosition(3);
  // Positions 3 to 10 cover "rito", which is bold, and " no", which is not; a mixed selection
  // gives no value.
  c.setPosition(10, QTextCursor::KeepAnchor);  // partly bold
  EXPECT_EQ(SelBold(c), std::nullopt);
  setSelColor(c, QColor(0xFF, 0, 0));
  setSelFontName(c, "Arial");
  setSelFontSize(c, 11);
  setSelFontSize(c, -3);  // refused
  // The cursor reports the format of the character just before its position, here the "o" of
  // "normal", so this reads the part that was not bold.
  const QTextCharFormat f = c.charFormat();
  EXPECT_EQ(f.foreground().color(), QColor(0xFF, 0, 0));
  EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Arial"});
  EXPECT_EQ(f.fontPointSize(), 11);
}

}  // namespace rtf_test
