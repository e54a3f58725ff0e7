#include <gtest/gtest.h>

#include <QFont>

#include "janelas/fontejanela.h"

namespace fontejanela_test {

// A record with the title styles' font fields.
struct Campo {
  QString Fonte;
  qint16 Negrito = 0, Italico = 0, Sublinhado = 0, Tamanho = 0;
};

struct Esperado {
  const char* nome;
  qint16 tamanho, negrito, italico, sublinhado;
};

void verificar(const janelas::FonteJanela& f, const Esperado& e, int passo) {
  EXPECT_EQ(f.nome, QString::fromLatin1(e.nome)) << passo;
  EXPECT_EQ(f.tamanho, e.tamanho) << passo;
  EXPECT_EQ(f.negrito, e.negrito) << passo;
  EXPECT_EQ(f.italico, e.italico) << passo;
  EXPECT_EQ(f.sublinhado, e.sublinhado) << passo;
}

// One font through a run of settings: an empty name or a size below one point keeps what
// the font had, a size rounds to whole points, the styles are always taken.
TEST(FonteJanela, EachSettingKeepsWhatTheWindowFontRefuses) {
  const struct {
    const char* nome;
    double pontos;
    bool negrito, italico, sublinhado;
    Esperado depois;
  } passos[] = {
      {"Arial", 10, true, false, true, {"Arial", 10, -1, 0, -1}},
      {"  ", 0, false, true, false, {"Arial", 10, 0, -1, 0}},
      {" Verdana ", 8.5, false, false, false, {"Verdana", 9, 0, 0, 0}},
      {"", 0.4, true, true, true, {"Verdana", 9, -1, -1, -1}},
      {"Tahoma", -3, false, false, false, {"Tahoma", 9, 0, 0, 0}},
      {"Tahoma", 40000, false, false, false, {"Tahoma", 9, 0, 0, 0}},
      {"Tahoma", 11.4, false, false, false, {"Tahoma", 11, 0, 0, 0}},
  };
  janelas::FonteJanela f;
  verificar(f, {"MS Sans Serif", 8, 0, 0, 0}, -1);
  for (int i = 0; i < int(std::size(passos)); ++i) {
    const auto& p = passos[i];
    f.definir(QString::fromLatin1(p.nome), p.pontos, p.negrito, p.italico, p.sublinhado);
    verificar(f, p.depois, i);
  }

  // A stored record and a Qt font go through the same rules.
  Campo c;
  c.Fonte = QStringLiteral("Courier New");
  c.Negrito = -1;
  f.definir(c);
  verificar(f, {"Courier New", 11, -1, 0, 0}, 100);
  QFont q(QStringLiteral("Times New Roman"));
  q.setPointSizeF(12.5);
  q.setItalic(true);
  f.definir(q);
  verificar(f, {"Times New Roman", 13, 0, -1, 0}, 101);

  const impressao::EstiloElemento e = f.estilo(255, 65280, 0, -1, 0);
  EXPECT_EQ(e.fonte, QStringLiteral("Times New Roman"));
  EXPECT_EQ(e.tamanho, 13);
  EXPECT_EQ(e.italico, -1);
  EXPECT_EQ(e.negrito, 0);
  EXPECT_EQ(e.corTexto, 255);
  EXPECT_EQ(e.corFundo, 65280);
  EXPECT_EQ(e.fundoTransparente, -1);
  EXPECT_EQ(e.borda, 0);
}

}  // namespace fontejanela_test
