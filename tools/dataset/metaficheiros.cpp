// The demo data's metafile pictures, written record by record.
#include "tools/dataset/metaficheiros.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace dataset {

namespace {

void poe16(QByteArray& b, qint32 v) {
  char c[2];
  qToLittleEndian<quint16>(quint16(v), c);
  b.append(c, 2);
}
void poe32(QByteArray& b, qint64 v) {
  char c[4];
  qToLittleEndian<quint32>(quint32(v), c);
  b.append(c, 4);
}

}  // namespace

// ---- WMF ----

EscritorWmf::EscritorWmf(int largura, int altura, int porPolegada)
    : largura_(largura), altura_(altura), porPolegada_(porPolegada) {
  QByteArray p;
  poe16(p, 0);
  poe16(p, 0);
  registo(0x020B, p);  // SETWINDOWORG
  p.clear();
  poe16(p, altura_);
  poe16(p, largura_);
  registo(0x020C, p);  // SETWINDOWEXT
}

void EscritorWmf::registo(quint16 funcao, const QByteArray& parametros) {
  const quint32 palavras = quint32(3 + parametros.size() / 2);
  poe32(registos_, palavras);
  poe16(registos_, funcao);
  registos_ += parametros;
  maiorRegisto_ = std::max(maiorRegisto_, palavras);
}

void EscritorWmf::criar(quint16 funcao, const QByteArray& parametros) {
  registo(funcao, parametros);
  QByteArray s;
  poe16(s, objectos_++);  // nothing is deleted: each new object takes the next slot
  registo(0x012D, s);     // SELECTOBJECT
}

void EscritorWmf::retangulo(const QRect& r, quint32 cor) {
  QByteArray caneta;  // CREATEPENINDIRECT: PS_NULL
  poe16(caneta, 5);
  poe16(caneta, 0);
  poe16(caneta, 0);
  poe32(caneta, 0);
  criar(0x02FA, caneta);
  QByteArray pincel;  // CREATEBRUSHINDIRECT: BS_SOLID
  poe16(pincel, 0);
  poe32(pincel, cor);
  poe16(pincel, 0);
  criar(0x02FC, pincel);
  QByteArray p;  // RECTANGLE: bottom, right, top, left; the far edges are outside
  poe16(p, r.bottom() + 1);
  poe16(p, r.right() + 1);
  poe16(p, r.top());
  poe16(p, r.left());
  registo(0x041B, p);
}

void EscritorWmf::contorno(const QRect& r, quint32 cor, int espessura) {
  QByteArray caneta;  // CREATEPENINDIRECT: PS_SOLID | PS_INSIDEFRAME
  poe16(caneta, 6);
  poe16(caneta, espessura);
  poe16(caneta, 0);
  poe32(caneta, cor);
  criar(0x02FA, caneta);
  QByteArray pincel;  // CREATEBRUSHINDIRECT: BS_NULL
  poe16(pincel, 1);
  poe32(pincel, 0);
  poe16(pincel, 0);
  criar(0x02FC, pincel);
  QByteArray p;
  poe16(p, r.bottom() + 1);
  poe16(p, r.right() + 1);
  poe16(p, r.top());
  poe16(p, r.left());
  registo(0x041B, p);
}

QByteArray EscritorWmf::bytes() const {
  QByteArray corpo = registos_;
  poe32(corpo, 3);
  poe16(corpo, 0);  // EOF
  QByteArray b;
  poe32(b, 0x9AC6CDD7);  // the placeable header: key, handle, frame, units, reserved
  poe16(b, 0);
  poe16(b, 0);
  poe16(b, 0);
  poe16(b, largura_);
  poe16(b, altura_);
  poe16(b, porPolegada_);
  poe32(b, 0);
  quint16 soma = 0;
  for (int k = 0; k < 20; k += 2) soma ^= qFromLittleEndian<quint16>(b.constData() + k);
  poe16(b, soma);
  poe16(b, 1);  // the header proper: in memory, 9 words, version 3
  poe16(b, 9);
  poe16(b, 0x0300);
  poe32(b, 9 + corpo.size() / 2);
  poe16(b, objectos_);
  poe32(b, std::max<quint32>(maiorRegisto_, 3));
  poe16(b, 0);
  return b + corpo;
}

// ---- EMF ----

EscritorEmf::EscritorEmf(int largura, int altura) : largura_(largura), altura_(altura) {}

void EscritorEmf::registo(quint32 tipo, const QByteArray& parametros) {
  poe32(registos_, tipo);
  poe32(registos_, 8 + parametros.size());
  registos_ += parametros;
  ++contagem_;
}

void EscritorEmf::pincel(quint32 cor) {
  const quint32 n = ++objectos_;
  QByteArray p;  // CREATEBRUSHINDIRECT: its handle, BS_SOLID, the colour, no hatch
  poe32(p, n);
  poe32(p, 0);
  poe32(p, cor);
  poe32(p, 0);
  registo(39, p);
  QByteArray s;
  poe32(s, n);
  registo(37, s);  // SELECTOBJECT
  s.clear();
  poe32(s, 0x80000008);
  registo(37, s);  // SELECTOBJECT NULL_PEN
}

void EscritorEmf::elipse(const QRect& r, quint32 cor) {
  pincel(cor);
  QByteArray p;
  poe32(p, r.left());
  poe32(p, r.top());
  poe32(p, r.right() + 1);
  poe32(p, r.bottom() + 1);
  registo(42, p);  // ELLIPSE
}

void EscritorEmf::poligono(const std::vector<QPoint>& pontos, quint32 cor) {
  if (pontos.empty()) return;
  pincel(cor);
  QRect volta(pontos.front(), pontos.front());
  for (const QPoint& q : pontos) volta |= QRect(q, q);
  QByteArray p;
  poe32(p, volta.left());
  poe32(p, volta.top());
  poe32(p, volta.right());
  poe32(p, volta.bottom());
  poe32(p, qint64(pontos.size()));
  for (const QPoint& q : pontos) {
    poe16(p, q.x());
    poe16(p, q.y());
  }
  registo(86, p);  // POLYGON16
}

QByteArray EscritorEmf::bytes() const {
  QByteArray corpo = registos_;
  poe32(corpo, 14);  // EOF: no palette
  poe32(corpo, 20);
  poe32(corpo, 0);
  poe32(corpo, 16);
  poe32(corpo, 20);
  // 96 dpi: a pixel is 2540/96 hundredths of a millimetre.
  const auto centesimas = [](int px) { return qint64(std::lround(px * 2540.0 / 96.0)); };
  QByteArray b;
  poe32(b, 1);  // HEADER
  poe32(b, 88);
  for (qint64 v : {qint64(0), qint64(0), qint64(largura_ - 1), qint64(altura_ - 1)}) poe32(b, v);  // bounds
  for (qint64 v : {qint64(0), qint64(0), centesimas(largura_) - 1, centesimas(altura_) - 1}) poe32(b, v);  // frame
  poe32(b, 0x464D4520);  // " EMF"
  poe32(b, 0x00010000);
  poe32(b, 88 + corpo.size());
  poe32(b, contagem_ + 2);
  poe16(b, qint32(objectos_ + 1));
  poe16(b, 0);
  poe32(b, 0);  // no description
  poe32(b, 0);
  poe32(b, 0);  // no palette
  poe32(b, 1024);  // the reference device: 1024 x 768 pixels on 271 x 203 mm (96 dpi)
  poe32(b, 768);
  poe32(b, 271);
  poe32(b, 203);
  return b + corpo;
}

// ---- the pictures ----

QByteArray wmfBarra(const std::vector<quint32>& faixas, quint32 contorno) {
  constexpr int kLargura = 32, kAltura = 256;
  EscritorWmf w(kLargura, kAltura, 96);
  const int n = std::max(1, int(faixas.size()));
  for (int k = 0; k < int(faixas.size()); ++k) {
    const int topo = k * kAltura / n;
    w.retangulo(QRect(0, topo, kLargura, (k + 1) * kAltura / n - topo), faixas[size_t(k)]);
  }
  w.contorno(QRect(0, 0, kLargura, kAltura), contorno, 1);
  return w.bytes();
}

QByteArray emfLogotipo() {
  // The bitmap logo's badge: a navy ring, and inside it a gold sun over light waves on navy.
  constexpr quint32 kAzul = 0x800000, kBranco = 0xFFFFFF, kClaro = 0xE8C49C, kOuro = 0x20B0E8;
  constexpr int n = 96;
  EscritorEmf e(n, n);
  e.elipse(QRect(1, 1, 94, 94), kAzul);
  e.elipse(QRect(6, 6, 84, 84), kBranco);
  e.elipse(QRect(9, 9, 78, 78), kAzul);
  e.elipse(QRect(35, 25, 26, 26), kOuro);
  for (int onda = 0; onda < 3; ++onda) {
    std::vector<QPoint> pontos;
    const int y0 = 54 + onda * 9;
    for (int x = 14; x <= 82; x += 4) pontos.emplace_back(x, y0 + int(std::lround(3 * std::sin(x / 6.0))));
    for (int x = 82; x >= 14; x -= 4) pontos.emplace_back(x, y0 + 4 + int(std::lround(3 * std::sin(x / 6.0))));
    e.poligono(pontos, kClaro);
  }
  return e.bytes();
}

}  // namespace dataset
