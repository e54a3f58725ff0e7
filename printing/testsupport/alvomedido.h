#pragma once
// For listing tests: a page target that keeps where each text went and how wide it was
// drawn, in the real fonts of the system, so a test can check that a text stays inside
// its own box.
#include <QString>

#include <vector>

#include "printing/alvoimagem.h"

namespace calvtest {

class AlvoMedido : public impressao::AlvoImagem {
 public:
  using impressao::AlvoImagem::AlvoImagem;
  struct Texto {
    QString texto;
    double x, largura;
    impressao::FonteAlvo fonte;
  };
  std::vector<Texto> textos;
  void escreverTexto(double x, double y, const QString& t, quint32 cor) override {
    textos.push_back({t, x, larguraTexto(t), fonte()});
    impressao::AlvoImagem::escreverTexto(x, y, t, cor);
  }
};

}  // namespace calvtest
