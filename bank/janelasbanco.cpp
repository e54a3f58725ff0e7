/*
 * Keeps what the bank window lends to the bank forms, a picture and a way to open statements, in
 * one shared store, and gives the forms their common pieces. MostrarContas and ContaDaLinha belong
 * together: the first numbers the rows by their place in the vector, the second turns that number
 * back into an account.
 */
#include "bank/janelasbanco.h"

#include <QFrame>

#include "bank/bnk01.h"
#include "controls/base/abrirjanela.h"
#include "platform/colors.h"
#include "platform/grelha.h"
#include "platform/units.h"

namespace banco {

namespace {

struct Servicos {
  QImage faixa;
  std::function<void(qint16)> extracto;
};

// Built on first use and shared by the setters and getters below.
Servicos& servicos() {
  static Servicos s;
  return s;
}

}  // namespace

void DefinirFaixaBanco(const QImage& faixa) { servicos().faixa = faixa; }
QImage FaixaBanco() { return servicos().faixa; }

void DefinirExtractoConta(std::function<void(qint16)> abrir) { servicos().extracto = std::move(abrir); }
void AbrirExtractoConta(qint16 codInt) {
  // Calling an empty std::function would throw, hence the test.
  if (servicos().extracto) servicos().extracto(codInt);
}

BNK01* AbrirBNK01() { return ctl::AbrirJanela<BNK01>(QStringLiteral("BNK01")); }

std::array<QFrame*, 4> MolduraLinhas(QWidget& janela, int larguraTwips, int alturaTwips) {
  constexpr quint32 kClara = 0x00FFFFFF, kEscura = 0x00808080;
  const struct {
    int left, top, width, height;
    quint32 cor;
  } linhas[4] = {{0, 0, larguraTwips, 15, kClara},
                 {0, 0, 15, alturaTwips, kClara},
                 {0, alturaTwips - 15, larguraTwips, 15, kEscura},
                 {larguraTwips - 15, 0, 15, alturaTwips, kEscura}};
  std::array<QFrame*, 4> out{};
  for (int i = 0; i < 4; ++i) {
    // The window is the parent and deletes the lines. Later ones lie on top, so the dark lines win
    // at the corners they share with light ones.
    auto* l = new QFrame(&janela);
    l->setObjectName(QStringLiteral("Line%1").arg(i + 1));
    l->setFrameShape(QFrame::NoFrame);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, plat::oleColor(linhas[i].cor));
    l->setPalette(p);
    l->setAutoFillBackground(true);
    l->setGeometry(plat::twipsRect(linhas[i].left, linhas[i].top, linhas[i].width, linhas[i].height));
    out[size_t(i)] = l;
  }
  return out;
}

void MostrarContas(plat::Grelha& grelha, const std::vector<RegContaBancaria>& contas) {
  grelha.setRows(int(contas.size()) + 1);
  for (size_t i = 0; i < contas.size(); ++i) {
    const RegContaBancaria& c = contas[i];
    const int r = int(i) + 1;
    grelha.setTextMatrix(r, 0, QString::number(c.CodInt));
    grelha.setTextMatrix(r, 1, c.NumeroConta);
    grelha.setTextMatrix(r, 2, c.NomeBanco);
    grelha.setTextMatrix(r, 3, c.NomeTitular);
    grelha.setRowData(r, qint64(i) + 1);
  }
}

const RegContaBancaria* ContaDaLinha(const plat::Grelha& grelha, const std::vector<RegContaBancaria>& contas, int r) {
  if (r < 1 || r >= grelha.Rows()) return nullptr;
  // The same vector, unchanged since MostrarContas, must be passed, or the number would lead to
  // another account.
  const qint64 k = grelha.RowData(r) - 1;
  return k >= 0 && k < qint64(contas.size()) ? &contas[size_t(k)] : nullptr;
}

}  // namespace banco
