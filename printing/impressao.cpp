/*
 * Places text in boxes, finds font sizes at which text fits, and completes barcode digits.
 * Placement measures with the font the target currently holds, so that font must be set
 * beforehand. Fitting measures on two small images of its own instead and leaves the caller's
 * target alone. The two-line fit and the EAN-8 code build on the single-size fit and the EAN-13
 * code.
 */
#include "printing/impressao.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/format.h"
#include "printing/alvoimagem.h"

namespace impressao {

namespace {
// A measurement that is not finite counts as zero, so it cannot spread into the coordinates.
double finito(double v) { return std::isfinite(v) ? v : 0.0; }
}  // namespace

double XCentrado(AlvoDesenho& alvo, const QString& texto, double x1, double x2) {
  return x1 + (x2 - x1) / 2 - finito(alvo.larguraTexto(texto)) / 2;
}

double XDireita(AlvoDesenho& alvo, const QString& texto, double x2) {
  return x2 - finito(alvo.larguraTexto(texto));
}

double YCentrado(AlvoDesenho& alvo, const QString& texto, double y1, double y2) {
  return y2 - (y2 - y1) / 2 - finito(alvo.alturaTexto(texto)) / 2;
}

static void tomarFonte(AlvoDesenho& alvo, const QFont& f) {
  // Starting from the target's own font preserves the underline. A QFont sized in pixels reports a
  // point size of -1, in which case the target's size stays.
  FonteAlvo a = alvo.fonte();
  a.nome = f.family();
  a.tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : a.tamanho;
  a.negrito = f.bold();
  a.italico = f.italic();
  alvo.definirFonte(a);
}

double LarguraTextoFonte(AlvoDesenho& alvo, const QFont& fonte, const QString& texto) {
  tomarFonte(alvo, fonte);
  return finito(alvo.larguraTexto(texto));
}

double AlturaTextoFonte(AlvoDesenho& alvo, const QFont& fonte, const QString& texto) {
  tomarFonte(alvo, fonte);
  return finito(alvo.alturaTexto(texto));
}

TextoEmLinhas TextoEmDuasLinhas(const QString& texto, double largura, const FonteAlvo& fonte, qint16 maior,
                                qint16 menor) {
  menor = std::min(menor, maior);
  const auto cabem = [&](const QStringList& linhas, qint16 t) {
    // With t - 1 as the lower limit only size t is measured, and getting t back means every line
    // fits.
    return TamanhoQueCabe(linhas, largura, fonte, t, qint16(t - 1)) == t;
  };
  for (qint16 t = maior; t >= menor; --t)
    if (cabem({texto}, t)) return {{texto}, t};
  // The breaks between words, the most even first.
  std::vector<std::pair<qsizetype, QStringList>> quebras;
  for (qsizetype i = 0; i < texto.size(); ++i)
    if (texto[i] == u' ') {
      const QString a = texto.left(i).trimmed(), b = texto.mid(i + 1).trimmed();
      if (!a.isEmpty() && !b.isEmpty()) quebras.push_back({std::abs(a.size() - b.size()), {a, b}});
    }
  if (quebras.empty()) return {{texto}, menor};
  // For "Rua do Porto" the break after "do" (lengths 6 and 5) is tried before the one after "Rua"
  // (3 and 8). Ties keep text order. Size still wins over evenness, since the loop below tries all
  // breaks at one size before going smaller.
  std::stable_sort(quebras.begin(), quebras.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (qint16 t = maior; t >= menor; --t)
    for (const auto& q : quebras)
      if (cabem(q.second, t)) return {q.second, t};
  return {quebras.front().second, menor};
}

QString DigitoControloEAN13(const QString& codigo) {
  QString s = codigo.left(12);
  bool numero = false;
  const double v = plat::parseNumber(s, &numero);
  if (numero) s = plat::Format(v, QStringLiteral("000000000000"));
  int impares = 0, pares = 0;
  for (int i = 0; i < 12; ++i) {
    const QChar c = i < s.size() ? s.at(i) : QChar(u'0');
    const int d = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    if ((i + 1) % 2 == 0) pares += d;
    else impares += d;
  }
  // For 560123456789 the odd places add up to 25 and the even ones to 31: 3 x 31 + 25 = 118, so
  // the digit is 2. A sum ending in 0 gives 10, which becomes 0.
  int check = 10 - (3 * pares + impares) % 10;
  if (check == 10) check = 0;
  return s + QChar(u'0' + check);
}

QString DigitoControloEAN8(const QString& codigo) {
  QString s = DigitoControloEAN13(codigo);
  s.chop(1);
  // The weights start at 3 here, unlike EAN-13: 1234567 gives 3 x 16 + 12 = 60, so the digit is 0.
  s = s.right(7);
  int soma = 0;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    const int d = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
    soma += (i % 2 == 0 ? 3 : 1) * d;
  }
  return s + QChar(u'0' + (10 - soma % 10) % 10);
}

qint16 TamanhoQueCabe(const QStringList& textos, double largura, FonteAlvo fonte, qint16 maior, qint16 menor) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || maior <= menor) return maior;
  // The preview at 96 dpi and a printer's page at 600: hinting makes them differ slightly.
  QImage tela = AlvoImagem::novaPagina(QSizeF(0.1, 0.1), 96), papel = AlvoImagem::novaPagina(QSizeF(0.1, 0.1), 600);
  AlvoImagem alvoTela(tela), alvoPapel(papel);
  // The smallest size is returned without being measured: from 10 down to 6, only 10, 9, 8 and 7
  // are tried. In a 1.5 cm box the wider of the two measurements must stay below 1.38.
  for (qint16 t = maior; t > menor; --t) {
    fonte.tamanho = t;
    alvoTela.definirFonte(fonte);
    alvoPapel.definirFonte(fonte);
    bool cabem = true;
    for (const QString& texto : textos)
      if (std::max(finito(alvoTela.larguraTexto(texto)), finito(alvoPapel.larguraTexto(texto))) + 0.12 >= largura) {
        cabem = false;
        break;
      }
    if (cabem) return t;
  }
  return menor;
}

}  // namespace impressao
