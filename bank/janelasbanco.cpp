#include "bank/janelasbanco.h"

#include "bank/bnk01.h"
#include "controls/base/abrirjanela.h"

namespace {

struct Servicos {
  QImage faixa;
  std::function<QString()> legenda;
  std::function<void(qint16)> extracto;
};

Servicos& servicos() {
  static Servicos s;
  return s;
}

}  // namespace

void DefinirFaixaBanco(const QImage& faixa) { servicos().faixa = faixa; }
QImage FaixaBanco() { return servicos().faixa; }

void DefinirLegendaOperador(std::function<QString()> legenda) { servicos().legenda = std::move(legenda); }
QString LegendaOperador() { return servicos().legenda ? servicos().legenda() : QString(); }

void DefinirExtractoConta(std::function<void(qint16)> abrir) { servicos().extracto = std::move(abrir); }
void AbrirExtractoConta(qint16 codInt) {
  if (servicos().extracto) servicos().extracto(codInt);
}

BNK01* AbrirBNK01() { return AbrirJanela<BNK01>(QStringLiteral("BNK01")); }
