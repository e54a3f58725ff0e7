#include "terceiros/janelasterceiros.h"

namespace terceiros {

ServicosJanelasTerceiros& ServicosTerceiros() {
  static ServicosJanelasTerceiros s;
  return s;
}

QImage FundoPrincipal() { return ServicosTerceiros().fundo ? ServicosTerceiros().fundo() : QImage(); }
QIcon IconePrincipal() { return ServicosTerceiros().icone ? ServicosTerceiros().icone() : QIcon(); }

}  // namespace terceiros
