#pragma once
// Set-up shared by the window tests of the reports: the demo data set in the temporary
// program folder, the grid header picture and the panels' shadow.
#include <gtest/gtest.h>

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <QWidget>

#include "janelas/janelas.h"
#include "platform/imagem.h"
#include "platform/testsupport/testsupport.h"
#include "tools/dataset/conjunto.h"

namespace janelastestes {

// The demo data set as it stands on `hoje`, written into the program folder.
inline void escreverDemo(calvtest::TempProgramFolder& pasta, const QDate& hoje) {
  dataset::Opcoes o;
  o.hoje = hoje;
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
}

// A plain light-blue picture behind the grids' header rows.
inline void cabecalhoAzul() {
  QImage cabecalho(400, 40, QImage::Format_RGB32);
  cabecalho.fill(QColor(0xD6, 0xE6, 0xFA));
  janelas::Servicos().cabecalhoGrelha = cabecalho;
}

// Panels cast a shadow `desvio` pixels down and right while this lives.
struct Sombra {
  explicit Sombra(int desvio = 6) {
    janelas::Servicos().sombra = [desvio](plat::Imagem& sombra, QWidget& controlo, QWidget&) {
      sombra.setGeometry(controlo.geometry().translated(desvio, desvio));
      sombra.show();
      sombra.stackUnder(&controlo);
    };
  }
  ~Sombra() { janelas::Servicos().sombra = {}; }
  Sombra(const Sombra&) = delete;
  Sombra& operator=(const Sombra&) = delete;
};

}  // namespace janelastestes
