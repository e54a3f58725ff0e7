#include "cash/janelascaixa.h"

#include <QWidget>

#include "accounts/janelascontas.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"

namespace caixa {

void PrepararJanelaCaixa(QWidget& janela, const QString& nome, int larguraTwips, int alturaTwips, quint32 fundo) {
  janelas::PrepararJanela(janela, nome, larguraTwips, alturaTwips);
  QPalette pal = janela.palette();
  pal.setColor(QPalette::Window, plat::oleColor(fundo));
  janela.setPalette(pal);
}

ctl::Nimbreluro* Titulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                        int height, const QString& fonte, double tamanho) {
  ctl::Nimbreluro* n = janelas::Painel(pai, nome, texto, left, top, width, height, kFundoJanela);
  n->Font()->setName(fonte);
  n->Font()->setSize(tamanho);
  n->Font()->setBold(true);
  return n;
}

ctl::Nimbreluro* Valor(QWidget* pai, const QString& nome, int left, int top, int width, int height,
                       qint16 alinhamento) {
  ctl::Nimbreluro* n = janelas::Painel(pai, nome, QString(), left, top, width, height, 0x00FFFFFF);
  n->Font()->setName(QStringLiteral("MS Sans Serif"));
  n->Font()->setSize(8.25);
  n->Font()->setBold(true);
  n->setAlignment(alinhamento);
  n->setCaption(QStringLiteral("0.00"));
  return n;
}

}  // namespace caixa
