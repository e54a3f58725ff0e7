/*
 * Keeps one shared set of callbacks and tests each before calling it, since calling an empty
 * std::function throws.
 */
#include "terceiros/janelasterceiros.h"

ServicosJanelasTerceiros& ServicosTerceiros() {
  static ServicosJanelasTerceiros s;
  return s;
}

QImage FundoPrincipal() { return ServicosTerceiros().fundo ? ServicosTerceiros().fundo() : QImage(); }
QIcon IconePrincipal() { return ServicosTerceiros().icone ? ServicosTerceiros().icone() : QIcon(); }
