/*
 * Builds a list of the distinct descriptions found in the document lines file and offers it as a
 * picker that fills the line editor of a Rec11 form. A single pass over the records gathers each
 * description with the price and rate of its last record, using a byte-level lookup so that
 * repeated descriptions are not decoded again. The window copies that list into a grid sorted by
 * description, and each row carries its place in the list, so sorting never separates a row from
 * its data. Confirming writes the current row's values into the form and hides the window, while
 * cancelling closes it.
 */
#include "documents/rec11b.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/rec11.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "platform/recordscan.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

const QString kTitulo = QStringLiteral("Relação de designações aplicadas Anteriormente");
// Where RegRecLin keeps the fields the list reads.
constexpr int kDesignaInicio = plat::offsetOf(kRegRecLin, "Designa"),
              kDesignaLargura = plat::widthOf(kRegRecLin, "Designa"),
              kPrecoInicio = plat::offsetOf(kRegRecLin, "Preco"), kIvaInicio = plat::offsetOf(kRegRecLin, "Iva");

quint64 palavra(const char* p) { return qFromLittleEndian<quint64>(p); }

// A hash of the description's whole field, blanks included: two lanes, so the multiplies
// overlap.
quint64 hashCampo(const char* p) {
  // The loop takes six rounds of 16 bytes (0 to 95) and the last four bytes are read apart, 96 + 4
  // = 100. Another field width would leave bytes out of the hash or read past the field, so it
  // must stop the build.
  static_assert(kDesignaLargura == 100);
  constexpr quint64 k1 = 0x9E3779B97F4A7C15ull, k2 = 0xC2B2AE3D27D4EB4Full;
  quint64 a = 0x243F6A8885A308D3ull, b = 0x13198A2E03707344ull;
  for (int i = 0; i < 96; i += 16) {
    a = (a ^ palavra(p + i)) * k1;
    b = (b ^ palavra(p + i + 8)) * k2;
    a ^= a >> 29;
    b ^= b >> 31;
  }
  a = (a ^ qFromLittleEndian<quint32>(p + 96)) * k1;
  // The two shifts of b together rotate it right by 7 bits before it joins a. The final fold
  // brings the high half down, because the table picks its slot from the low bits alone.
  const quint64 h = (a ^ (b >> 7) ^ (b << 57)) * k2;
  return h ^ (h >> 32);
}

// The fields of descriptions met so far, by their stored bytes: the lines repeat a few
// descriptions, so a record costs a hash and one compare, and no text is decoded after a
// description's first line.
class CamposVistos {
 public:
  CamposVistos() : tabela_(256) {}
  // The number kept for this field's bytes: -1 until it is set.
  qint32& em(const char* campo) {
    const quint64 h = hashCampo(campo);
    size_t i = size_t(h) & (tabela_.size() - 1);
    // Linear probing: it stops at a free slot or at the same bytes. The table is kept at most half
    // full, so a free slot exists and the loop ends. An equal hash alone is not trusted, the bytes
    // decide.
    for (;; i = (i + 1) & (tabela_.size() - 1)) {
      Entrada& e = tabela_[i];
      if (e.campo < 0) break;
      if (e.hash == h && std::memcmp(bytes_.data() + e.campo, campo, kDesignaLargura) == 0) return e.valor;
    }
    // With 256 slots the 129th description triggers growth, since 2 * 129 = 258. Growing moves the
    // entries, so the slot found above is stale and the search starts again; the second call finds
    // 512 slots and does not grow.
    if (2 * (usadas_ + 1) > tabela_.size()) {
      crescer();
      return em(campo);
    }
    Entrada& e = tabela_[i];
    e.hash = h;
    // An offset and not a pointer, because the insert below may move the whole buffer.
    e.campo = qint64(bytes_.size());
    bytes_.insert(bytes_.end(), campo, campo + kDesignaLargura);
    ++usadas_;
    return e.valor;
  }

 private:
  struct Entrada {
    quint64 hash = 0;
    qint64 campo = -1;  // into bytes_; -1 for a free slot
    qint32 valor = -1;
  };
  // Doubles the table and places the old entries again by their stored hashes. No bytes are
  // compared, as the entries are already known to differ. References returned earlier by em() are
  // invalid afterwards.
  void crescer() {
    std::vector<Entrada> velha(tabela_.size() * 2);
    velha.swap(tabela_);
    for (const Entrada& e : velha) {
      if (e.campo < 0) continue;
      size_t i = size_t(e.hash) & (tabela_.size() - 1);
      while (tabela_[i].campo >= 0) i = (i + 1) & (tabela_.size() - 1);
      tabela_[i] = e;
    }
  }
  std::vector<Entrada> tabela_;  // a power of two, at most half full
  std::vector<char> bytes_;
  size_t usadas_ = 0;
};

}  // namespace

QString LerDesignacoesAnteriores(std::vector<DesignacaoAnterior>& itens) {
  itens.clear();
  const QString f = QString::fromLatin1(kFicheiroLinhasDoc);
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) return terceiros::TextoFalhaLeitura(f, r);
  const plat::RecordView v(f, kRegRecLin.length());
  if (!v.isOpen()) return {};
  // One pass in file order: a later line of a description replaces the price and rate of
  // an earlier one, and the list is then put newest first. Fields that differ only in
  // their trailing blanks or zeros are one description: each field's bytes lead to the
  // description of its text without them.
  struct Ultima {
    qint64 registo;
    DesignacaoAnterior item;
  };
  // A field's number has three states: -1 not met yet, -2 known to be blank, and 0 or more an
  // index into vistas.
  constexpr qint32 kVazia = -2;
  std::vector<Ultima> vistas;
  CamposVistos campos;
  QHash<QByteArray, qint32> porTexto;
  const bool lido = v.forEach([&](qint64 n, const char* p) {
    const char* d = p + kDesignaInicio;
    // A reference into the table, so assigning k below also records the answer for later fields
    // with the same bytes. It holds only until the next em() call, which may grow the table.
    qint32& k = campos.em(d);
    if (k == -1) {
      const QByteArray texto(d, plat::semBrancosFinais(d, kDesignaLargura));
      if (texto.isEmpty()) {
        k = kVazia;
      } else {
        // Two paddings of one text have separate entries in campos, but meet here and share one
        // index in vistas.
        auto it = porTexto.constFind(texto);
        if (it == porTexto.constEnd()) {
          it = porTexto.insert(texto, qint32(vistas.size()));
          vistas.push_back({n, {plat::cp1252::decode(texto), 0, 0}});
        }
        k = it.value();
      }
    }
    if (k < 0) return;
    Ultima& u = vistas[size_t(k)];
    u.registo = n;
    // The eight bytes are put in the machine's order as an integer and then copied bit for bit
    // into the double; a plain assignment would convert the number instead.
    const quint64 preco = palavra(p + kPrecoInicio);
    std::memcpy(&u.item.preco, &preco, sizeof preco);
    u.item.iva = qFromLittleEndian<qint16>(p + kIvaInicio);
  });
  // vistas is in order of first appearance. If A is in records 1 and 4, B in 2 and C in 3, it
  // holds A, B, C and becomes A, C, B.
  std::sort(vistas.begin(), vistas.end(), [](const Ultima& a, const Ultima& b) { return a.registo > b.registo; });
  itens.reserve(vistas.size());
  for (Ultima& u : vistas) itens.push_back(std::move(u.item));
  // Tested after itens is filled, so an interrupted read still hands over what it gathered.
  if (!lido) return terceiros::TextoFalhaLeitura(f, QStringLiteral("leitura interrompida"));
  return {};
}

// The controls must exist before the load, which writes to Grid1 and Label1.
Rec11B::Rec11B(Rec11& documento, QWidget* parent) : QWidget(parent), documento_(&documento) {
  janelas::PrepararJanela(*this, QStringLiteral("Rec11B"), 7095, 4935);
  setWindowTitle(kTitulo);
  criarControlos();
  carregar();
}

Rec11B* Rec11B::Abrir(Rec11& documento) {
  QWidget* w = ctl::AbrirJanela(QStringLiteral("Rec11B"), [&documento] { return static_cast<QWidget*>(new Rec11B(documento)); });
  auto* p = qobject_cast<Rec11B*>(w);
  // The window returned may have been opened earlier for another form, so it is pointed at the
  // caller's.
  if (p) p->documento_ = &documento;
  return p;
}

void Rec11B::criarControlos() {
  using namespace janelas;
  Nimbreluro1 = Titulo(this, QStringLiteral("Nimbreluro1"), kTitulo, 120, 120, 6855, 375, 9.75);
  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 600, 6855, 3495);

  Grid1 = Grelha(Nimbreluro2, QStringLiteral("Grid1"), 120, 120, 6615, 3255);
  Grid1->setForeColor(kAzul);
  Grid1->setForeColorFixed(kAzul);
  Grid1->setBackColorFixed(kFundoPainel);
  Grid1->setSelectionMode(1);
  Grid1->setCols(3);
  Grid1->setRows(1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  const char* titulos[] = {"Designação", "Valor", "Iva"};
  const int larguras[] = {4500, 1200, 500};
  for (int c = 0; c < 3; ++c) {
    Grid1->setTextMatrix(0, c, QString::fromUtf8(titulos[c]));
    Grid1->setColWidth(c, larguras[c]);
  }
  Grid1->setColAlignment(1, plat::flexAlignRightCenter);
  Grid1->setColAlignment(2, plat::flexAlignCenterCenter);

  Frame1 = new QGroupBox(QStringLiteral("Designação Seleccionada"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(plat::twipsRect(120, 4200, 3975, 615));
  QFont ff(QStringLiteral("MS Sans Serif"));
  ff.setPointSizeF(8);
  Frame1->setFont(ff);
  Label1 = new QLabel(Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFrameShape(QFrame::Box);
  Label1->setGeometry(plat::twipsRect(120, 240, 3735, 285));
  Label1->setAutoFillBackground(true);
  QPalette lp = Label1->palette();
  lp.setColor(QPalette::Window, Qt::white);
  lp.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
  Label1->setPalette(lp);

  Botao4 = BotaoSimples(this, QStringLiteral("Botao4"), QStringLiteral("Cancelar"), 4200, 4200, 1335, 615);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Confirmar"), 5640, 4200, 1335, 615);

  connect(Grid1, &plat::Grelha::EnterCell, this, [this] { Grid1_EnterCell(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
}

void Rec11B::carregar() {
  comum::CursorEspera();
  std::vector<DesignacaoAnterior>& itens = itens_;
  const QString erro = LerDesignacoesAnteriores(itens);
  Grid1->setRedraw(false);
  // The header takes one row, so the items are capped at one below the largest int to keep the + 1
  // from overflowing.
  Grid1->setRows(int(std::min<size_t>(itens.size(), size_t(std::numeric_limits<int>::max() - 1))) + 1);
  plat::LinhaGrelha linha;
  for (int r = 1; r < Grid1->Rows(); ++r) {
    const DesignacaoAnterior& d = itens[size_t(r - 1)];
    linha.limpar();
    linha.celula(d.designa);
    linha.celula(plat::Format(d.preco, QStringLiteral("###,##0.00")));
    linha.celula(QString::number(d.iva));
    Grid1->setLinha(r, linha);
    // Set before the sort, while row r still shows itens[r - 1]. If the sort moves the newest item
    // from row 1 to row 7, its data stays 1 and still leads to itens_[0].
    Grid1->setRowData(r, r);
  }
  Grid1->setCol(0);
  Grid1->setColSel(0);
  // More than two rows means at least two descriptions, as row 0 is the header.
  if (Grid1->Rows() > 2) Grid1->setSort(plat::flexSortGenericAscending);
  if (Grid1->Rows() > 1) {
    Grid1->setRow(1);
    Grid1->setTopRow(1);
  }
  Grid1->setRedraw(true);
  // Called directly so that Label1 matches the current row, or is cleared when the list is empty.
  Grid1_EnterCell();
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

// Gives null for the header, a row outside the grid or row data outside the list. The pointer
// stays good because itens_ is filled only during construction.
const DesignacaoAnterior* Rec11B::itemDaLinha(int r) const {
  if (r < 1 || r >= Grid1->Rows()) return nullptr;
  const qint64 n = Grid1->RowData(r);
  return n >= 1 && n <= qint64(itens_.size()) ? &itens_[size_t(n - 1)] : nullptr;
}

void Rec11B::Grid1_EnterCell() {
  const DesignacaoAnterior* item = itemDaLinha(Grid1->Row());
  Label1->setText(item ? item->designa : QString());
}

void Rec11B::Grid1_KeyPress(qint16& keyAscii) {
  const qint16 tecla = keyAscii;
  // The window may be destroyed while the search yields, so no member is touched afterwards until
  // this guard is tested.
  const QPointer<Rec11B> eu(this);
  comum::ProcurarPorTecla(*Grid1, tecla, ultimaTecla_, ultimaLinha_);  // yields while it searches
  if (!eu) return;
  ultimaTecla_ = tecla;
  ultimaLinha_ = Grid1->Row();
  Grid1_EnterCell();
  // Enter confirms last, once the row and its label are up to date.
  if (tecla == 13) Botao1_Click();
}

void Rec11B::Grid1_DblClick() { Botao1_Click(); }

void Rec11B::Botao1_Click() {
  // The row's own description, price and rate, wherever the sort has put the row.
  const DesignacaoAnterior* item = itemDaLinha(Grid1->Row());
  if (!item) return;  // no description listed
  if (Rec11* d = documento_.data()) {
    if (d->Designa) d->Designa->setTexto(item->designa);
    if (d->Preco) d->Preco->setTexto(plat::Format(item->preco, QStringLiteral("###,##0.00")));
    if (d->Iva) {
      const QString taxa = QString::number(item->iva);
      // A rate no longer offered is added, and the choice stays as it was.
      if (const int i = d->Iva->findText(taxa, Qt::MatchExactly); i >= 0)
        d->Iva->setCurrentIndex(i);
      else {
        // Adding the first item to an empty combo box makes Qt select it, so the earlier index,
        // even -1, is put back.
        const int escolhida = d->Iva->currentIndex();
        d->Iva->addItem(taxa);
        d->Iva->setCurrentIndex(escolhida);
      }
    }
  }
  hide();
  // The form is looked up again because hide() runs event handlers. Focus moves to the form's
  // confirm button only after the picker is hidden.
  if (Rec11* d = documento_.data(); d && d->Botao2) d->Botao2->SetFocus();
}

// Leaves the form's fields untouched and, unlike confirming, closes the window as well as hiding
// it.
void Rec11B::Botao4_Click() {
  hide();
  close();
}

}  // namespace documentos
