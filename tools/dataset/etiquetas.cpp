// ---- 21, 22: label designs of entities and assets ----
#include <QString>

#include <cmath>
#include <vector>

#include "designers/ficheiroetiqueta.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

namespace {

constexpr double kBrancoEtq = 0x00FFFFFF;
constexpr double kPretoEtq = 0x00000000;
constexpr double kAzulEtq = 0x00800000;

// A place or size as the design surface holds it, in single precision. Through a
// volatile: GCC 12's vectoriser drops such a round trip done on two neighbours.
double cm(double v) {
  volatile float f = float(v);
  return double(f);
}

struct Grelha {
  double altura, largura;  // the card
  double top, left, distVert, distHor;
  qint16 nH, nV;
};

struct Item {
  QString texto;  // a field's code "CDnn", else a fixed text
  double left, top, largura, altura;
  double tamanho = 10;
  bool negrito = false;
  float alinhamento = 0;
};

// The kind of a text item: a field's number from its code, 1 for a fixed text.
QString tipoDe(const QString& texto) {
  if (texto.startsWith(QLatin1String("CD"))) return QString::number(texto.mid(2, 2).toInt());
  return QStringLiteral("1");
}

QByteArray desenhoEtiqueta(const Grelha& g, const std::vector<Item>& itens) {
  std::vector<desenho::RegItemEtiqueta> regs;
  desenho::RegItemEtiqueta med;
  med.Tipo = QStringLiteral("MED");
  med.Height = g.altura;
  med.Width = g.largura;
  med.top = g.top;
  med.Left = g.left;
  med.DistVert = g.distVert;
  med.DistHor = g.distHor;
  med.NcardH = g.nH;
  med.NcardV = g.nV;
  regs.push_back(med);
  int k = 0;
  for (const Item& i : itens) {
    desenho::RegItemEtiqueta t;
    t.Tipo = QStringLiteral("TEXTO");
    t.Nreg = k++;
    t.Alinhamento = i.alinhamento;
    t.Backcolor = kBrancoEtq;
    t.BackStile = -1;
    t.Texto = i.texto;
    t.FontName = QStringLiteral("Arial");
    t.FontSize = i.tamanho;
    t.FontBold = i.negrito ? -1 : 0;
    t.ForeColor = i.negrito ? kAzulEtq : kPretoEtq;
    t.Left = cm(i.left);
    t.top = cm(i.top);
    t.Width = cm(i.largura);
    t.Height = cm(i.altura);
    t.Tag = tipoDe(i.texto);
    t.Visible = -1;
    regs.push_back(t);
  }
  return desenho::BytesDesenhoEtiqueta(regs);
}

// An envelope of `largura` by `altura` cm, one a page: the association as the sender at
// the top left, the addressee in the lower right quarter.
QByteArray envelope(double largura, double altura) {
  const Associacao& a = associacaoDemo();
  const bool grande = largura >= 30;  // the largest envelope, larger type
  const double linha = grande ? 0.65 : 0.5;
  const double mais = grande ? 3 : 0;
  // Whole hundredths, as a load rounds them.
  const double xDest = std::round(largura * 45) / 100, yDest = std::round(altura * 50) / 100;
  const double wDest = largura - xDest - 1.0;
  return desenhoEtiqueta({altura, largura, 0, 0, 0, 0, 1, 1},
                         {{a.nome, 0.8, 0.8, 9.0, linha, 10 + mais, true},
                          {a.morada, 0.8, 0.8 + linha, 9.0, linha, 9 + mais},
                          {a.codigoPostal, 0.8, 0.8 + 2 * linha, 9.0, linha, 9 + mais},
                          {QStringLiteral("CD03"), xDest, yDest, wDest, linha, 11 + mais},
                          {QStringLiteral("CD04"), xDest, yDest + linha, wDest, linha, 11 + mais, true},
                          {QStringLiteral("CD05"), xDest, yDest + 2 * linha, wDest, linha, 11 + mais},
                          {QStringLiteral("CD06"), xDest, yDest + 3 * linha, wDest, linha, 11 + mais},
                          {QStringLiteral("CD07"), xDest, yDest + 4 * linha, wDest, linha, 11 + mais}});
}

}  // namespace

QList<Ficheiro> ficheirosEtiquetas(const Modelo&) {
  // Entity labels, 2 x 7 on an A4 sheet of 9.9 x 3.8 cm labels.
  const QByteArray etiquetas = desenhoEtiqueta(
      {3.8, 9.9, 1.55, 0.5, 0, 0.2, 2, 7},
      {{QStringLiteral("CD03"), 0.3, 0.25, 6.0, 0.45, 9},
       {QStringLiteral("CD04"), 0.3, 0.7, 9.3, 0.5, 10, true},
       {QStringLiteral("CD05"), 0.3, 1.2, 9.3, 0.45, 9},
       {QStringLiteral("CD07"), 0.3, 1.65, 9.3, 0.45, 9},
       {QStringLiteral("CD19"), 0.3, 2.2, 4.0, 1.4, 10}});
  // Addresses on A4, three blocks down the sheet, the address where a window envelope shows it.
  const QByteArray folha = desenhoEtiqueta(
      {9.0, 19.0, 1.5, 0.5, 0.3, 0, 1, 3},
      {{QStringLiteral("CD03"), 9.5, 3.5, 9.0, 0.5, 11},
       {QStringLiteral("CD04"), 9.5, 4.0, 9.0, 0.5, 11, true},
       {QStringLiteral("CD05"), 9.5, 4.5, 9.0, 0.5, 11},
       {QStringLiteral("CD06"), 9.5, 5.0, 9.0, 0.5, 11},
       {QStringLiteral("CD07"), 9.5, 5.5, 9.0, 0.5, 11}});
  // Asset labels, 3 x 8 of 6.6 x 3.4 cm.
  const QByteArray imobilizado = desenhoEtiqueta(
      {3.4, 6.6, 1.2, 0.5, 0, 0.2, 3, 8},
      {{QStringLiteral("CD02"), 0.2, 0.2, 2.0, 0.45, 10, true},
       {QStringLiteral("CD03"), 0.2, 0.7, 6.2, 0.45, 8},
       {QStringLiteral("CD12"), 0.9, 1.3, 4.8, 1.9, 10}});
  return {
      {QStringLiteral("EntEtiquetas.inf"), etiquetas},
      {QStringLiteral("EntFlha4.inf"), folha},
      {QStringLiteral("TrcEenv0.inf"), envelope(16.2, 11.5)},
      {QStringLiteral("TrcEenv1.inf"), envelope(22.0, 11.0)},
      {QStringLiteral("TrcEenv2.inf"), envelope(22.9, 16.2)},
      {QStringLiteral("TrcEenv3.inf"), envelope(32.5, 23.0)},
      {QStringLiteral("ImbEtiquetas.inf"), imobilizado},
  };
}

}  // namespace dataset
