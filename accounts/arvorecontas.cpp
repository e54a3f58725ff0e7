/*
 * Shows the chart of accounts as a collapsible tree in a flat grid: the code in column 2 gives a
 * row's place in the tree, the code's length is its level, and a row height of 0 means hidden.
 * Carregar fills the grid, and the toggles then change only row heights, taking them back from the
 * height column. The full values stay in linhas_ and are found through each row's RowData, so
 * sorting the grid needs no change there. After EscreverLinha appends a row, OrdenarEEstilizar has
 * to run before the branch methods can rely on code order.
 */
#include "accounts/arvorecontas.h"

#include <QCoreApplication>

#include <cmath>

#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "platform/grelha.h"

namespace contas {

namespace {

constexpr int kAlturaPredefinida = 300;

const char* const kFormatoDefinicao = "<Código|<Designação da Classe/Conta/Sub-Conta|CODIGO|CodInt|Alt";
const char* const kFormatoSaldos =
    "<Código|<Designação da Classe/Conta/Sub-Conta|CODIGO|CodInt|Receitas Gerais|Despesas Gerais|Resultado "
    "Geral|Receitas do Ano|Despesas do Ano|Resultado do Ano|aLTURA";

QString aparadoDireita(const QString& s) {
  int n = s.size();
  while (n > 0 && s[n - 1].isSpace()) --n;
  return s.left(n);
}

// Reads a height cell. Text that is no number, a negative value or one above 1000000 gives 0,
// which means no usable height; the limit also keeps the rounding inside int. "299.6" gives 300.
int inteiro(const QString& texto) {
  bool ok = false;
  const double v = texto.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v) || v < 0 || v > 1e6) return 0;
  return int(std::lround(v));
}

}  // namespace

ArvoreContas::ArvoreContas(plat::Grelha& grelha, TipoArvore tipo) : g_(grelha), tipo_(tipo) {}

QString ArvoreContas::codigo(int linha) const { return g_.TextMatrix(linha, 2); }

int ArvoreContas::alturaGravada(int linha) const { return inteiro(g_.TextMatrix(linha, colunaAltura())); }

int ArvoreContas::linhasContas() const { return std::max(0, g_.Rows() - 1); }

bool ArvoreContas::visivel(int linha) const { return g_.RowHeight(linha) > 0; }

void ArvoreContas::estilizar(const comum::EstilosNivel& estilos, int linha) {
  estilos.aplicar(g_, codigo(linha), linha, qint16(colunaAltura()), 1);
}

void ArvoreContas::Carregar(const std::vector<ContaPlano>& plano, const comum::EstilosNivel& estilos, const QImage& cabecalho,
                            const std::function<void()>& ceder) {
  const bool definicao = tipo_ == TipoArvore::Definicao;
  g_.setFixedCols(0);
  g_.setFormatString(QString::fromUtf8(definicao ? kFormatoDefinicao : kFormatoSaldos));
  g_.setFixedRows(1);
  const int larguras[] = {1500, 5000, 0, 0, 1400, 1400, 1400, 1400, 1400, 1400, 0};
  if (definicao) {
    for (int c = 0; c < 4; ++c) g_.setColWidth(c, larguras[c]);
    // larguras[4] is the width of the first amount column in the balances layout; here column 4
    // keeps the height and must not show.
    g_.setColWidth(4, 0);
  } else {
    for (int c = 0; c < 11; ++c) g_.setColWidth(c, larguras[c]);
    // Amounts to the right, the column titles from the left.
    for (int c = 4; c <= 9; ++c) g_.setColAlignment(c, plat::flexAlignGeneral);
  }
  comum::CursorEspera();
  std::vector<LinhaArvoreConta> linhas = LinhasArvore(plano, estilos, tipo_);
  linhas_.clear();
  g_.setRedraw(false);
  g_.setRows(1 + int(linhas.size()));
  for (size_t i = 0; i < linhas.size(); ++i) {
    const int r = int(i) + 1;
    const LinhaArvoreConta& l = linhas[i];
    g_.setTextMatrix(r, 0, l.codigoMostrado);
    g_.setTextMatrix(r, 1, l.designacaoMostrada);
    g_.setTextMatrix(r, 2, l.codigo);
    g_.setTextMatrix(r, 3, QString::number(l.codInt, 'f', 0));
    if (definicao) {
      g_.setTextMatrix(r, 4, QString::number(kAlturaPredefinida));
    } else {
      for (int c = 0; c < 6; ++c) g_.setTextMatrix(r, 4 + c, l.valores[size_t(c)]);
    }
  }
  // Moved only once the cells are filled from it, and numbered from 1 because RowData 0 means no
  // values. Both steps come before ceder can run window events, so Linha already answers for each
  // row by then.
  linhas_ = std::move(linhas);
  for (size_t i = 0; i < linhas_.size(); ++i) g_.setRowData(int(i) + 1, qint64(i) + 1);
  g_.setRedraw(true);
  for (int r = 1; r < g_.Rows(); ++r) {
    estilizar(estilos, r);
    if (definicao && ceder) ceder();
  }
  // The plan comes in code order with its " + " markers, so no sort is needed here.
  if (definicao) {
    // Only one-character codes, the classes, keep their height; "11" and "111" start collapsed.
    for (int r = 1; r < g_.Rows(); ++r)
      if (codigo(r).size() > 1) g_.setRowHeight(r, 0);
    QPixmap rascunho;
    comum::PintarCabecalhoGrelha(g_, rascunho, cabecalho);
  }
  if (!definicao) comum::CursorNormal();
}

// Meant for the definition layout, where column 4 is the height. codigoDigitado must come without
// trailing blanks, since only the grid's side is trimmed before comparing.
void ArvoreContas::EscreverLinha(const QString& codigoDigitado, const RegConta& conta) {
  int linha = -1;
  for (int r = 1; r < g_.Rows(); ++r)
    if (aparadoDireita(codigo(r)) == codigoDigitado) {
      linha = r;
      break;
    }
  if (linha < 0) {
    g_.setRows(g_.Rows() + 1);
    linha = g_.Rows() - 1;
  }
  const QString cod = conta.Codigo.trimmed();
  g_.setTextMatrix(linha, 0, comum::RecuoNivel(QStringLiteral("  ") + cod) + cod);
  g_.setTextMatrix(linha, 1, comum::RecuoNivel(cod) + aparadoDireita(conta.Designacao));
  g_.setTextMatrix(linha, 2, codigoDigitado);
  g_.setTextMatrix(linha, 3, QString::number(conta.CodInt, 'f', 0));
  g_.setTextMatrix(linha, 4, QString::number(kAlturaPredefinida));
  // A fresh entry: its amounts are the defaults, not those of the entry it replaces.
  LinhaArvoreConta valores;
  valores.codigoMostrado = g_.TextMatrix(linha, 0);
  valores.designacaoMostrada = g_.TextMatrix(linha, 1);
  valores.codigo = codigoDigitado;
  valores.codInt = conta.CodInt;
  guardar(linha, std::move(valores));
}

// Replaces the row's entry when RowData points inside linhas_; otherwise adds one at the end and
// points the row at it. With 5 entries and RowData 0, the new one becomes number 6.
void ArvoreContas::guardar(int linha, LinhaArvoreConta valores) {
  const qint64 k = g_.RowData(linha);
  if (k >= 1 && k <= qint64(linhas_.size())) {
    linhas_[size_t(k - 1)] = std::move(valores);
    return;
  }
  linhas_.push_back(std::move(valores));
  g_.setRowData(linha, qint64(linhas_.size()));
}

// The pointer goes into linhas_, so it must not be kept across Carregar or EscreverLinha, which
// can reallocate or replace the entries.
const LinhaArvoreConta* ArvoreContas::Linha(int linha) const {
  if (linha < 1 || linha >= g_.Rows()) return nullptr;
  const qint64 k = g_.RowData(linha);
  return k >= 1 && k <= qint64(linhas_.size()) ? &linhas_[size_t(k - 1)] : nullptr;
}

void ArvoreContas::OrdenarEEstilizar(const comum::EstilosNivel& estilos, const std::function<void()>& ceder) {
  // Text order puts a parent before its descendants ("1", "11", "111", "12", "2"), which
  // AlternarRamo and SeguinteEDescendente depend on. With fewer than two account rows there is
  // nothing to sort.
  if (g_.Rows() > 2) {
    g_.setCol(2);
    g_.setColSel(2);
    g_.setRow(1);
    g_.setSort(plat::flexSortStringAscending);
  }
  if (ceder) ceder();
  const bool estava = g_.isVisible();
  g_.setVisible(false);
  for (int r = 1; r < g_.Rows(); ++r) estilizar(estilos, r);
  g_.setVisible(estava);
  if (ceder) ceder();
}

// The entry in linhas_ stays, because erasing it would shift the places that other rows' RowData
// hold.
void ArvoreContas::RemoverLinhaActual() {
  if (g_.Rows() == 2) g_.setRows(1);
  else if (g_.Row() >= 1) g_.RemoveItem(g_.Row());
}

void ArvoreContas::AlternarRamo() {
  const int R = g_.Row();
  if (R < 0 || R >= g_.Rows()) return;
  comum::CursorEspera();
  const QString C = aparadoDireita(codigo(R));
  const int L = int(codigo(R).size());
  bool aberto = false;
  // One downward pass finds the direction by itself: the first hidden row it may open sets aberto,
  // and from then on nothing is closed. In the definition tree, with "1" current and "11" and "12"
  // hidden, both open and "111" stays hidden; the next toggle finds "11" visible and hides all
  // three.
  for (int i = R; i < g_.Rows(); ++i) {
    const QString ci = codigo(i);
    if (tipo_ == TipoArvore::Definicao) {
      if (ci.size() == L + 1 && ci.startsWith(C) && !visivel(i)) {
        g_.setRowHeight(i, alturaGravada(R));
        aberto = true;
      }
      if (!aberto && ci.size() > L && ci.startsWith(C) && visivel(i)) g_.setRowHeight(i, 0);
    } else {
      if (ci.size() <= L) continue;
      if (!visivel(i) && ci.startsWith(C)) {
        g_.setRowHeight(i, alturaGravada(i));
        aberto = true;
      }
      if (!aberto && visivel(i) && ci.startsWith(C)) g_.setRowHeight(i, 0);
    }
  }
  comum::CursorNormal();
}

void ArvoreContas::ExpandirTudo() {
  for (int r = 1; r < g_.Rows(); ++r) {
    const int a = alturaGravada(r);
    g_.setRowHeight(r, a > 0 ? a : kAlturaPredefinida);
  }
}

// Compares the code's length with posicao: for 2, "1" and "11" show and "111" gets height 0. For 0
// the first loop hides every account row and the second brings them back. A row with no recorded
// height stays hidden here, while ExpandirTudo gives it 300.
void ArvoreContas::VerNivel(int posicao) {
  comum::CursorEspera();
  for (int r = 1; r < g_.Rows(); ++r)
    g_.setRowHeight(r, posicao > 0 && codigo(r).size() <= posicao ? alturaGravada(r) : 0);
  if (posicao <= 0)
    for (int r = 1; r < g_.Rows(); ++r) g_.setRowHeight(r, alturaGravada(r));
  comum::CursorNormal();
}

// Looks only at the neighbouring row, so it needs code order: "1" before "11" is true, "12" before
// "2" is false. An equal code also counts.
bool ArvoreContas::SeguinteEDescendente() const {
  const int r = g_.Row();
  return r >= 0 && r < g_.Rows() - 1 && codigo(r + 1).startsWith(codigo(r));
}

std::vector<LinhaArvoreConta> ArvoreContas::Linhas() const {
  std::vector<LinhaArvoreConta> out;
  // The look is read from the current cell, so the loop has to move the grid's selection even
  // though the method is const; the row and column are put back at the end.
  auto& g = const_cast<plat::Grelha&>(g_);
  const int linha = g.Row(), coluna = g.Col();
  for (int r = 1; r < g.Rows(); ++r) {
    const LinhaArvoreConta* valores = Linha(r);
    LinhaArvoreConta l = valores ? *valores : LinhaArvoreConta{};
    const int a = alturaGravada(r);
    l.alturaTwips = a > 0 ? a : kAlturaPredefinida;
    // The look is the cell's, as the level styles and the user left it.
    l.estilo = EstiloLinhaConta{};
    g.setRow(r);
    g.setCol(1);
    l.estilo.fonte = g.CellFontName();
    l.estilo.tamanho = qint16(std::lround(g.CellFontSize()));
    l.estilo.negrito = g.CellFontBold() ? -1 : 0;
    l.estilo.italico = g.CellFontItalic() ? -1 : 0;
    l.estilo.sublinhado = g.CellFontUnderline() ? -1 : 0;
    // A back colour of 0 counts as none set and leaves the default of EstiloLinhaConta.
    if (const quint32 f = g.CellBackColor()) l.estilo.corFundo = f;
    l.estilo.corTexto = g.CellForeColor();
    out.push_back(std::move(l));
  }
  g.setRow(linha);
  g.setCol(coluna);
  return out;
}

}  // namespace contas
