/*
 * Reads and writes a subset of RTF for a QTextDocument and supplies the formatting commands that
 * act on a cursor's selection. For reading, Reader first parses the bytes into paragraphs of
 * equally formatted runs, then builds the document from them, so font and colour tables are
 * complete before any format is resolved. Writing goes over the document twice: once to collect
 * the tables, once to emit the text with only the format changes. The selection commands work
 * directly on QTextCursor and give margins in twips, while Qt stores them in pixels;
 * kTwipsPorPixel links the two.
 */
#include "app/rtf.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>
#include <vector>

#include "platform/cp1252.h"
#include "platform/recordfile.h"
#include "platform/errosistema.h"

namespace programa {

namespace rtf {
namespace {

// Qt's line break inside a block. It stands for \line in both directions, so a forced line break
// does not become a new paragraph.
constexpr QChar kLineSeparator(0x2028);

// The defaults are the state that \plain restores, and escreverRtf starts from the same values to
// decide which control words it can omit. A change here affects both sides.
struct CharState {
  int font = -1;      // font table number; -1: the default font (\deff)
  // The unit of \fs: 24 means 12 points.
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false;
  int color = 0;      // colour table index; 0: automatic
  bool operator==(const CharState&) const = default;
};

// These align codes index kAlign in build and differ from those of SelAlignment, where 1 is right
// and 2 is centre.
struct ParaState {
  int align = 0;  // 0 left, 1 centre, 2 right, 3 justify
  // Left, right and first-line indents in twips; the first-line indent is relative to the left one
  // and may be negative for a hanging line.
  int li = 0, ri = 0, fi = 0;
  bool bullet = false;
};

// Decides what text() does with characters: Text keeps them, the two tables parse them, Pn and
// Skip drop them. Nested groups inherit it, so skipping a group skips all it contains.
enum class Dest { Text, FontTable, ColorTable, Pn, Skip };

// One entry per open brace, copied from the enclosing group. Closing the brace drops the copy,
// which is how a format change inside a group ends with it.
struct Group {
  CharState c;
  ParaState p;
  Dest dest = Dest::Text;
  int uc = 1;
  bool star = false;      // "\*" seen: an unknown destination follows
  bool pnBullet = false;  // a \pn group that asked for a bullet
};

struct Run {
  CharState c;
  QString text;
};

struct Paragraph {
  ParaState p;
  std::vector<Run> runs;
};

// Call read first, and build only if it returned true. The input is held by reference, so the byte
// array must outlive the reader.
class Reader {
 public:
  explicit Reader(const QByteArray& in) : in_(in) {}

  bool read(QString* erro) {
    qsizetype i = 0;
    while (i < in_.size() && QChar(in_[i]).isSpace()) ++i;
    // Only this signature decides whether the input counts as RTF. Anything malformed after it is
    // skipped or tolerated, and read still returns true.
    if (!in_.mid(i, 5).startsWith("{\\rtf")) {
      if (erro) *erro = QStringLiteral("não é um documento RTF");
      return false;
    }
    pos_ = i;
    while (pos_ < in_.size() && !done_) step();
    if (!done_) finishParagraph(true);  // truncated: keep what was read
    return true;
  }

  void build(QTextDocument* doc) const {
    doc->clear();
    QTextCursor c(doc);
    // The list that neighbouring bullet paragraphs share. A paragraph without a bullet resets it,
    // so the next bullet starts a new list.
    QTextList* list = nullptr;
    for (size_t i = 0; i < paras_.size(); ++i) {
      const Paragraph& para = paras_[i];
      QTextBlockFormat bf;
      static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                             Qt::AlignJustify};
      bf.setAlignment(kAlign[std::clamp(para.p.align, 0, 3)]);
      bf.setLeftMargin(para.p.li / kTwipsPorPixel);
      bf.setRightMargin(para.p.ri / kTwipsPorPixel);
      bf.setTextIndent(para.p.fi / kTwipsPorPixel);
      // A cleared document already has one empty block, which takes the first paragraph; inserting
      // there too would leave a blank line on top.
      if (i == 0)
        c.setBlockFormat(bf);
      else
        c.insertBlock(bf, QTextCharFormat());
      if (para.p.bullet) {
        if (list) {
          list->add(c.block());
        } else {
          QTextListFormat lf;
          lf.setStyle(QTextListFormat::ListDisc);
          lf.setIndent(0);
          // createList also makes the current block its first item, so no add is needed here.
          list = c.createList(lf);
        }
      } else {
        list = nullptr;
      }
      for (const Run& r : para.runs) c.insertText(r.text, charFormat(r.c));
    }
  }

 private:
  Group& top() { return stack_.back(); }

  QTextCharFormat charFormat(const CharState& s) const {
    QTextCharFormat f;
    // The lookup happens at build time, so \deff applies wherever it stood in the input. A number
    // missing from the table leaves the family unset.
    const int font = s.font >= 0 ? s.font : deff_;
    if (auto it = fonts_.find(font); it != fonts_.end() && !it->second.isEmpty())
      f.setFontFamilies(QStringList{it->second});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    // Index 0, an index beyond the table and an entry without colour values all leave the
    // foreground unset, so the text keeps the automatic colour.
    if (s.color > 0 && s.color < int(colors_.size()) && colors_[size_t(s.color)].isValid())
      f.setForeground(colors_[size_t(s.color)]);
    return f;
  }

  // The paragraph takes the properties in force at its end, not at its start. They stay in the
  // group afterwards, so the next paragraph inherits them until \pard.
  void finishParagraph(bool last) {
    if (stack_.empty()) return;
    Paragraph p;
    p.p = top().p;
    p.runs = std::move(runs_);
    // A moved-from vector has no guaranteed content; clearing it ensures the next paragraph starts
    // empty.
    runs_.clear();
    // A document that ends right after \par has no further paragraph.
    if (last && p.runs.empty() && !paras_.empty()) return;
    paras_.push_back(std::move(p));
  }

  void text(const QString& s) {
    if (stack_.empty() || s.isEmpty()) return;
    Group& g = top();
    switch (g.dest) {
      case Dest::Text:
        // Text arrives one character at a time, so equal neighbouring formats are merged here;
        // otherwise each character would be a run of its own.
        if (!runs_.empty() && runs_.back().c == g.c)
          runs_.back().text += s;
        else
          runs_.push_back(Run{g.c, s});
        break;
      case Dest::FontTable:
        // A name also arrives piecemeal and is stored only when ";" ends the entry.
        for (QChar ch : s) {
          if (ch == QLatin1Char(';')) {
            fonts_[fontNumber_] = fontName_.trimmed();
            fontName_.clear();
          } else {
            fontName_ += ch;
          }
        }
        break;
      case Dest::ColorTable:
        for (QChar ch : s) {
          // Only the semicolons count. For ";\red255\green0\blue0;" the first one adds an invalid
          // colour as entry 0, the automatic one, and the second adds red as entry 1.
          if (ch != QLatin1Char(';')) continue;
          colors_.push_back(colorSet_ ? QColor(red_, green_, blue_) : QColor());
          red_ = green_ = blue_ = 0;
          colorSet_ = false;
        }
        break;
      default:
        break;
    }
  }

  // One character of text, honouring the \uc fallback skip.
  void textChar(QChar ch) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    text(QString(ch));
  }

  // Consumes one token. Each path must advance pos_ or set done_, or the loop in read would not
  // end.
  void step() {
    const char ch = in_[pos_];
    if (ch == '{') {
      ++pos_;
      skip_ = 0;
      Group g = stack_.empty() ? Group{} : top();
      // These two marks describe a single group and are not inherited, unlike the formats and the
      // destination.
      g.star = false;
      g.pnBullet = false;
      stack_.push_back(g);
      return;
    }
    if (ch == '}') {
      ++pos_;
      skip_ = 0;
      // The brace that closes the outermost group ends the document, and whatever follows is
      // ignored. The paragraph is finished before the pop because finishParagraph reads the top
      // group.
      if (stack_.size() == 1) {
        finishParagraph(true);
        stack_.pop_back();
        done_ = true;
        return;
      }
      if (!stack_.empty()) {
        const Group closed = top();
        stack_.pop_back();
        // The \pn group sits inside the paragraph it describes, so its bullet has to be handed to
        // the enclosing group before the closed one is forgotten.
        if (closed.dest == Dest::Pn && closed.pnBullet) top().p.bullet = true;
        if (closed.dest == Dest::FontTable && !fontName_.trimmed().isEmpty()) {
          fonts_[fontNumber_] = fontName_.trimmed();  // entry without ";"
        }
        if (closed.dest == Dest::FontTable) fontName_.clear();
      }
      return;
    }
    if (ch == '\\') {
      controlWord();
      return;
    }
    ++pos_;
    // Raw line ends only lay out the RTF source. Paragraphs come from \par or from a backslash
    // before the line end.
    if (ch == '\r' || ch == '\n') return;
    if (stack_.empty()) return;
    const uchar u = uchar(ch);
    textChar(u < 0x80 ? QChar(u) : plat::cp1252::decode(&ch, 1).at(0));
  }

  // Reads a backslash followed by either one symbol or a word of letters, an optional signed
  // number and one optional blank, then passes the word on to word().
  void controlWord() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    const char c0 = in_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c0))) {
      ++pos_;
      switch (c0) {
        case '\\': case '{': case '}': textChar(QChar(QLatin1Char(c0))); return;
        case '~': textChar(QChar(0x00A0)); return;
        case '_': textChar(QChar(0x2011)); return;
        case '-': return;  // optional hyphen
        case '*': if (!stack_.empty()) top().star = true; return;
        case '\r': case '\n': word("par", false, 0); return;
        case '\'': {
          if (pos_ + 2 > in_.size()) {
            pos_ = in_.size();
            return;
          }
          bool ok = false;
          // Two hex digits name one Windows-1252 byte: e7 is 231, which decodes to "ç". A pair
          // that is not hex is dropped.
          const int v = in_.mid(pos_, 2).toInt(&ok, 16);
          pos_ += 2;
          if (!ok) return;
          const char b = char(v);
          textChar(plat::cp1252::decode(&b, 1).at(0));
          return;
        }
        default: return;
      }
    }
    // Keeps at most 32 letters; the loop after this one consumes the rest, so that they do not
    // show up as text.
    QByteArray name;
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_])) &&
           name.size() < 32)
      name += in_[pos_++];
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    bool has = false;
    bool neg = false;
    qint64 value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      neg = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      // Counting only ten digits keeps the sum well inside 64 bits. Ten nines give 9999999999,
      // which the clamp below turns into the largest int; further digits are consumed but ignored.
      if (digits < 10) value = value * 10 + (in_[pos_] - '0');
      ++digits;
      ++pos_;
      has = true;
    }
    // One blank belongs to the control word as its delimiter. A second one is text and is kept.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    value = std::clamp<qint64>(neg ? -value : value, INT32_MIN, INT32_MAX);
    word(name, has, int(value));
  }

  void word(const QByteArray& w, bool has, int n) {
    if (stack_.empty()) return;
    // Tested before the skip check because binary data usually sits in skipped groups such as
    // pictures, and its bytes could look like braces and upset the nesting.
    if (w == "bin") {  // raw bytes follow; never read them as RTF
      pos_ = std::min<qsizetype>(in_.size(), pos_ + std::max(0, n));
      return;
    }
    Group& g = top();
    if (g.dest == Dest::Skip) return;
    if (skip_ > 0 && w != "u") {
      --skip_;
      return;
    }
    // Destinations whose content is not page text. Among them, pntext and listtext hold a
    // written-out bullet, which would appear twice beside the one the text list draws.
    static const char* const kSkip[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "footnote", "pntext", "listtext",
        "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "filetbl",
        "revtbl", "themedata", "colorschememapping", "latentstyles", "datastore", "fldinst",
        "annotation", "shppict", "nonshppict", "mmathPr", "userprops", "docvar", "template",
        "title", "subject", "author", "operator", "keywords", "comment", "doccomm", "company",
        "creatim", "revtim", "printim", "buptim", "bkmkstart", "bkmkend", "panose", "falt"};
    // A starred destination is skipped whole, whatever its name, except \pn, which carries the
    // bullet.
    if (g.star) {
      g.star = false;
      if (w == "pn") {
        g.dest = Dest::Pn;
        return;
      }
      g.dest = Dest::Skip;
      return;
    }
    for (const char* s : kSkip)
      if (w == s) {
        g.dest = Dest::Skip;
        return;
      }
    if (g.dest == Dest::Pn) {
      if (w == "pnlvlblt") g.pnBullet = true;
      return;
    }
    if (w == "fonttbl") { g.dest = Dest::FontTable; return; }
    if (w == "colortbl") { g.dest = Dest::ColorTable; return; }
    if (g.dest == Dest::FontTable) {
      // Starts a new entry. Family and charset words in the table fall through to the return and
      // have no effect.
      if (w == "f") {
        fontNumber_ = n;
        fontName_.clear();
      }
      return;
    }
    if (g.dest == Dest::ColorTable) {
      const int v = std::clamp(n, 0, 255);
      if (w == "red") { red_ = v; colorSet_ = true; }
      else if (w == "green") { green_ = v; colorSet_ = true; }
      else if (w == "blue") { blue_ = v; colorSet_ = true; }
      return;
    }
    // A switch without a number, or with any number but 0, turns the format on: \b and \b1 set
    // bold, \b0 clears it.
    const bool on = !has || n != 0;
    // Paragraphs and characters.
    if (w == "par" || w == "page") { finishParagraph(false); return; }
    if (w == "pard") { g.p = ParaState{}; return; }
    if (w == "plain") { g.c = CharState{}; return; }
    if (w == "ql") { g.p.align = 0; return; }
    if (w == "qc") { g.p.align = 1; return; }
    if (w == "qr") { g.p.align = 2; return; }
    if (w == "qj") { g.p.align = 3; return; }
    if (w == "li") { g.p.li = n; return; }
    if (w == "ri") { g.p.ri = n; return; }
    if (w == "fi") { g.p.fi = n; return; }
    if (w == "ls") { g.p.bullet = true; return; }
    if (w == "deff") { deff_ = n; return; }
    if (w == "f") { g.c.font = n; return; }
    // A missing or non-positive size falls back to 12 points. The upper limit of 3276 half points
    // is 1638 points, the same as in setSelFontSize.
    if (w == "fs") { g.c.halfPoints = (has && n > 0) ? std::min(n, 3276) : 24; return; }
    if (w == "b") { g.c.bold = on; return; }
    if (w == "i") { g.c.italic = on; return; }
    if (w == "ul") { g.c.underline = on; return; }
    if (w == "ulnone") { g.c.underline = false; return; }
    if (w == "cf") { g.c.color = std::max(0, n); return; }
    if (w == "uc") { g.uc = std::clamp(n, 0, 10); return; }
    if (w == "u") {
      text(QString(QChar(char16_t(n < 0 ? n + 65536 : n))));
      skip_ = g.uc;
      return;
    }
    if (w == "tab") { text(QStringLiteral("\t")); return; }
    if (w == "line") { text(QString(kLineSeparator)); return; }
    if (w == "emdash") { text(QString(QChar(0x2014))); return; }
    if (w == "endash") { text(QString(QChar(0x2013))); return; }
    if (w == "bullet") { text(QString(QChar(0x2022))); return; }
    if (w == "lquote") { text(QString(QChar(0x2018))); return; }
    if (w == "rquote") { text(QString(QChar(0x2019))); return; }
    if (w == "ldblquote") { text(QString(QChar(0x201C))); return; }
    if (w == "rdblquote") { text(QString(QChar(0x201D))); return; }
  }

  const QByteArray& in_;
  qsizetype pos_ = 0;
  bool done_ = false;
  int skip_ = 0;
  std::vector<Group> stack_;
  std::map<int, QString> fonts_;
  int deff_ = 0;
  int fontNumber_ = 0;
  QString fontName_;
  // Position in this vector is the number \cf refers to, so entries without a colour must be kept
  // as invalid ones.
  std::vector<QColor> colors_;
  // Components of the colour entry being read, reset at each ";". colorSet_ tells black written as
  // zeros from an empty entry.
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;
  // Runs of the paragraph being read; finishParagraph moves them into paras_.
  std::vector<Run> runs_;
  std::vector<Paragraph> paras_;
};

// ---- writer ----

QString familyOf(const QTextCharFormat& f, const QTextDocument& doc) {
  // Both passes of escreverRtf use this, so a family looked up in the second pass is in the table
  // built by the first.
  const QStringList fams = f.fontFamilies().toStringList();
  for (const QString& s : fams)
    if (!s.isEmpty()) return s;
  return doc.defaultFont().family();
}

double pointsOf(const QTextCharFormat& f, const QTextDocument& doc) {
  if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) return f.fontPointSize();
  // A font sized in pixels reports -1 points; 12 then serves as the size.
  const double d = doc.defaultFont().pointSizeF();
  return d > 0 ? d : 12.0;
}

void escape(const QString& s, QByteArray& out) {
  for (QChar ch : s) {
    const char16_t u = ch.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      out += '\\';
      out += char(u);
    } else if (u == '\t') {
      // The trailing blank ends the word; without it a following letter would be read as part of
      // its name.
      out += "\\tab ";
    } else if (u == 0x2028 || u == 0x2029) {
      out += "\\line ";
    } else if (u == 0x00A0) {
      out += "\\~";
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter) {
      // control characters and embedded objects are not part of the pages
    } else if (u < 0x80) {
      out += char(u);
    } else {
      const QByteArray b = plat::cp1252::encode(QString(ch));
      if (b.size() == 1 && plat::cp1252::decode(b) == QString(ch)) {
        out += "\\'" + QByteArray::number(quint8(b[0]), 16).rightJustified(2, '0');
      } else {
        out += "\\u" + QByteArray::number(qint16(u)) + '?';
      }
    }
  }
}

}  // namespace

// Input without the RTF signature clears the document and returns false; a truncated document is
// accepted with what could be read.
bool lerRtf(const QByteArray& texto, QTextDocument* doc, QString* erro) {
  Reader r(texto);
  if (!r.read(erro)) {
    doc->clear();
    return false;
  }
  r.build(doc);
  return true;
}

QByteArray escreverRtf(const QTextDocument& doc) {
  // Tables first: fonts (f0 the document's own), colours (0 automatic).
  QStringList fonts{doc.defaultFont().family()};
  std::vector<QColor> colors;
  bool bullets = false;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.textList()) bullets = true;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      const QString fam = familyOf(f, doc);
      if (!fonts.contains(fam)) fonts << fam;
      // Text without a brush has no colour of its own and takes no entry, so it is later written
      // with index 0.
      if (f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color().toRgb();
        if (std::find(colors.begin(), colors.end(), c) == colors.end()) colors.push_back(c);
      }
    }
  }
  int symbolFont = -1;
  if (bullets) {
    symbolFont = int(fonts.size());
    // Added without looking for an existing entry, because this one alone gets the symbol charset.
    // Its number was taken as the size before the addition.
    fonts << QStringLiteral("Symbol");
  }

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2070{\\fonttbl";
  for (qsizetype i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + QByteArray::number(i) + (int(i) == symbolFont ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset0 ");
    escape(fonts[i], out);
    out += ";}";
  }
  // The lone ";" is entry 0, the automatic colour, so the first collected colour has number 1.
  out += "}\r\n{\\colortbl ;";
  for (const QColor& c : colors)
    out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
           "\\blue" + QByteArray::number(c.blue()) + ';';
  out += "}\r\n\\viewkind4\\uc1";

  CharState cur;  // what the reader assumes until told otherwise
  // Reader begins with -1, which resolves through \deff0 to font 0, so text in the default family
  // needs no \f.
  cur.font = 0;
  bool first = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    // \par separates blocks rather than ending each: three blocks take two of them, and the final
    // brace closes the last one's text.
    if (!first) out += "\\par\r\n";
    first = false;
    const QTextBlockFormat bf = b.blockFormat();
    out += "\\pard";
    if (b.textList()) {  // before the control words, so the blank below stays a delimiter
      // Written twice on purpose: \pntext shows the bullet in programs that do not know \pn, while
      // Reader skips it and takes the bullet from \pnlvlblt.
      const QByteArray sf = QByteArray::number(symbolFont);
      out += "{\\pntext\\f" + sf + "\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + sf +
             "\\pnindent0{\\pntxtb\\'b7}}";
    }
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    // Left alignment writes nothing, since the preceding \pard already restores it.
    if (a & Qt::AlignJustify) out += "\\qj";
    else if (a & Qt::AlignHCenter) out += "\\qc";
    else if (a & Qt::AlignRight) out += "\\qr";
    const auto twips = [](double px) { return QByteArray::number(qRound(px * kTwipsPorPixel)); };
    // Tests the rounded value, so a margin that rounds to nothing does not produce a useless \li0.
    if (qRound(bf.leftMargin() * kTwipsPorPixel)) out += "\\li" + twips(bf.leftMargin());
    if (qRound(bf.rightMargin() * kTwipsPorPixel)) out += "\\ri" + twips(bf.rightMargin());
    if (qRound(bf.textIndent() * kTwipsPorPixel)) out += "\\fi" + twips(bf.textIndent());
    out += ' ';
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      const QTextCharFormat f = frag.charFormat();
      CharState want;
      want.font = int(fonts.indexOf(familyOf(f, doc)));
      want.halfPoints = qRound(pointsOf(f, doc) * 2);
      // RTF knows only bold or not; weights from DemiBold up count as bold, as they do in SelBold.
      want.bold = f.fontWeight() >= QFont::DemiBold;
      want.italic = f.fontItalic();
      want.underline = f.fontUnderline();
      want.color = 0;
      if (f.foreground().style() != Qt::NoBrush) {
        const QColor c = f.foreground().color().toRgb();
        // One is added for the empty first entry of the colour table: the colour at position 0 is
        // \cf1.
        want.color = int(std::find(colors.begin(), colors.end(), c) - colors.begin()) + 1;
      }
      QByteArray w;
      // Only differences from the previous fragment are written: a bold word before plain text
      // gives \b and then \b0, with the unchanged font and size left out.
      if (want.font != cur.font) w += "\\f" + QByteArray::number(want.font);
      if (want.halfPoints != cur.halfPoints) w += "\\fs" + QByteArray::number(want.halfPoints);
      if (want.bold != cur.bold) w += want.bold ? "\\b" : "\\b0";
      if (want.italic != cur.italic) w += want.italic ? "\\i" : "\\i0";
      if (want.underline != cur.underline) w += want.underline ? "\\ul" : "\\ulnone";
      if (want.color != cur.color) w += "\\cf" + QByteArray::number(want.color);
      if (!w.isEmpty()) out += w + ' ';
      // Carried across paragraphs too, since \pard resets paragraph properties but not character
      // formats.
      cur = want;
      escape(frag.text(), out);
    }
  }
  out += "\r\n}\r\n";
  return out;
}

// Returns false only if the file cannot be opened. A file that is not RTF is shown as plain text
// and gives true, although lerRtf may have filled erro, so callers must go by the return value.
bool carregarFicheiroRtf(const QString& caminho, QTextDocument* doc, QString* erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro) *erro = plat::razaoFicheiro(f);
    doc->clear();
    return false;
  }
  const QByteArray bytes = f.readAll();
  if (lerRtf(bytes, doc, erro)) return true;
  // The rich-text box shows a file that is not rich text as plain text.
  doc->setPlainText(plat::cp1252::decode(bytes));
  return true;
}

bool gravarFicheiroRtf(const QString& caminho, const QTextDocument& doc, QString* erro) {
  return plat::rewritePath(caminho, escreverRtf(doc), erro);
}

}  // namespace rtf

// ---- selection commands ----

namespace {

// Calls f for each block the selection touches, in document order. Without a selection that is the
// block holding the cursor; a selection ending at the very start of a block includes that block.
template <class F>
void forEachBlock(const QTextCursor& c, F f) {
  const QTextDocument* d = c.document();
  if (!d) return;
  QTextBlock b = d->findBlock(c.selectionStart());
  const QTextBlock last = d->findBlock(c.selectionEnd());
  for (; b.isValid(); b = b.next()) {
    f(b);
    if (b == last) break;
  }
}

// Whether pred holds for every character of the selection: true/false, or nullopt mixed.
template <class P>
std::optional<bool> selState(const QTextCursor& c, P pred) {
  // Without a selection the answer is the format that text typed at the cursor would get.
  if (!c.hasSelection()) return pred(c.charFormat());
  const int start = c.selectionStart(), end = c.selectionEnd();
  std::optional<bool> state;
  bool mixed = false;
  forEachBlock(c, [&](const QTextBlock& b) {
    for (auto it = b.begin(); !it.atEnd() && !mixed; ++it) {
      const QTextFragment fr = it.fragment();
      // Skips fragments that merely touch the selection. For a selection from 5 to 8, one covering
      // 0 to 5 and one starting at 8 are both left out.
      if (fr.position() + fr.length() <= start || fr.position() >= end) continue;
      const bool v = pred(fr.charFormat());
      if (state && *state != v) mixed = true;
      state = v;
    }
  });
  if (mixed) return std::nullopt;
  // A selection holding only empty paragraphs has no fragments, so the cursor's format answers for
  // it.
  return state.value_or(pred(c.charFormat()));
}

void mergeChar(QTextCursor& c, const QTextCharFormat& f) { c.mergeCharFormat(f); }

bool setMargin(QTextCursor& c, double twips, bool left) {
  // Written as a negated comparison so that NaN is refused along with negative values. On refusal
  // nothing changes.
  if (!(twips >= 0) || !std::isfinite(twips)) return false;
  QTextBlockFormat bf;
  if (left) bf.setLeftMargin(twips / rtf::kTwipsPorPixel);
  else bf.setRightMargin(twips / rtf::kTwipsPorPixel);
  // Merging touches only the property set above and leaves the other paragraph settings of all
  // selected blocks as they were.
  c.mergeBlockFormat(bf);
  return true;
}

}  // namespace

void AlinharParagrafo(QTextCursor& cursor, int alinhamento) {
  Qt::Alignment a;
  switch (alinhamento) {
    case PFA_LEFT: a = Qt::AlignLeft; break;
    case PFA_RIGHT: a = Qt::AlignRight; break;
    case PFA_CENTER: a = Qt::AlignHCenter; break;
    case PFA_JUSTIFY: a = Qt::AlignJustify; break;
    default: return;
  }
  QTextBlockFormat bf;
  bf.setAlignment(a);
  cursor.mergeBlockFormat(bf);
}

// Codes are 0 left, 1 right, 2 centre, matching setSelAlignment. Justified text has no code, so it
// gives nullopt just as mixed alignments do.
std::optional<int> SelAlignment(const QTextCursor& cursor) {
  std::optional<int> v;
  bool mixed = false;
  forEachBlock(cursor, [&](const QTextBlock& b) {
    const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    const int x = (a & Qt::AlignJustify) ? -1 : (a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0;
    if (v && *v != x) mixed = true;
    v = x;
  });
  if (mixed || !v || *v < 0) return std::nullopt;
  return v;
}

// Any other value is ignored; justified text can be set only through AlinharParagrafo.
void setSelAlignment(QTextCursor& cursor, int valor) {
  switch (valor) {
    case 0: AlinharParagrafo(cursor, PFA_LEFT); break;
    case 1: AlinharParagrafo(cursor, PFA_RIGHT); break;
    case 2: AlinharParagrafo(cursor, PFA_CENTER); break;
    default: break;
  }
}

std::optional<bool> SelBold(const QTextCursor& c) {
  return selState(c, [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}
std::optional<bool> SelItalic(const QTextCursor& c) {
  return selState(c, [](const QTextCharFormat& f) { return f.fontItalic(); });
}
std::optional<bool> SelUnderline(const QTextCursor& c) {
  return selState(c, [](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void setSelBold(QTextCursor& c, bool v) {
  QTextCharFormat f;
  f.setFontWeight(v ? QFont::Bold : QFont::Normal);
  mergeChar(c, f);
}
void setSelItalic(QTextCursor& c, bool v) {
  QTextCharFormat f;
  f.setFontItalic(v);
  mergeChar(c, f);
}
void setSelUnderline(QTextCursor& c, bool v) {
  QTextCharFormat f;
  f.setFontUnderline(v);
  mergeChar(c, f);
}
void setSelColor(QTextCursor& c, const QColor& cor) {
  QTextCharFormat f;
  f.setForeground(cor);
  mergeChar(c, f);
}
void setSelFontName(QTextCursor& c, const QString& nome) {
  if (nome.trimmed().isEmpty()) return;
  QTextCharFormat f;
  f.setFontFamilies(QStringList{nome});
  mergeChar(c, f);
}
void setSelFontSize(QTextCursor& c, double pontos) {
  // The negated test also refuses NaN. 1638 points is the most Reader accepts, so an allowed size
  // survives saving and loading.
  if (!(pontos > 0) || pontos > 1638) return;
  QTextCharFormat f;
  f.setFontPointSize(pontos);
  mergeChar(c, f);
}

// Answers for the first selected block only, even if the others differ.
double SelIndent(const QTextCursor& c) {
  const QTextDocument* d = c.document();
  return d ? d->findBlock(c.selectionStart()).blockFormat().leftMargin() * rtf::kTwipsPorPixel : 0;
}
double SelRightIndent(const QTextCursor& c) {
  const QTextDocument* d = c.document();
  return d ? d->findBlock(c.selectionStart()).blockFormat().rightMargin() * rtf::kTwipsPorPixel : 0;
}
bool setSelIndent(QTextCursor& c, double twips) { return setMargin(c, twips, true); }
bool setSelRightIndent(QTextCursor& c, double twips) { return setMargin(c, twips, false); }

// True only when every touched block is in a list, so a partly bulleted selection counts as not
// bulleted.
bool SelBullet(const QTextCursor& c) {
  bool all = true;
  forEachBlock(c, [&](const QTextBlock& b) { all = all && b.textList() != nullptr; });
  return all;
}

// Adds or removes bullets block by block. If only the second of three blocks has a bullet, the
// first starts a new list, the second keeps its own and the third joins the first one's.
void setSelBullet(QTextCursor& c, bool valor) {
  QTextList* list = nullptr;
  forEachBlock(c, [&](const QTextBlock& b) {
    if (!valor) {
      if (QTextList* l = b.textList()) l->remove(b);
      return;
    }
    if (QTextList* l = b.textList()) {
      if (!list) list = l;
      return;
    }
    if (list) {
      list->add(b);
    } else {
      QTextListFormat lf;
      lf.setStyle(QTextListFormat::ListDisc);
      lf.setIndent(0);
      QTextCursor bc(b);
      list = bc.createList(lf);
    }
  });
}

// The new margin is computed from the first block and given to all, so blocks with different
// margins end up equal.
void AvancarMargem(QTextCursor& c) {
  setSelBullet(c, false);
  setSelIndent(c, SelIndent(c) + kPassoMargemTwips);
}
// Where the margin is smaller than one step the result is negative and setMargin refuses it; the
// margin then stays, but the bullet is already gone.
void RecuarMargem(QTextCursor& c) {
  setSelBullet(c, false);
  setSelIndent(c, SelIndent(c) - kPassoMargemTwips);
}
void AvancarComPonto(QTextCursor& c) {
  setSelBullet(c, true);
  setSelIndent(c, SelIndent(c) + kPassoMargemTwips);
}
// A larger right margin moves the right edge of the text to the left.
void MargemDireitaParaEsquerda(QTextCursor& c) {
  setSelRightIndent(c, SelRightIndent(c) + kPassoMargemTwips);
}
// As with the left margin, a step that would go below zero leaves the margin unchanged.
void MargemDireitaParaDireita(QTextCursor& c) {
  setSelRightIndent(c, SelRightIndent(c) - kPassoMargemTwips);
}

}  // namespace programa
