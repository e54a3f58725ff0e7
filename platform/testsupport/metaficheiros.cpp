#include "platform/testsupport/metaficheiros.h"

#include "platform/testsupport/testsupport.h"

namespace calvtest {

namespace {

QByteArray u16(quint16 v) { return i16(qint16(v)); }
QByteArray u32(quint32 v) { return i32(qint32(v)); }

// One WMF record: its size in 16-bit words, its function, its parameters.
QByteArray registoWmf(quint16 funcao, const QByteArray& parametros) {
  return u32(quint32(3 + parametros.size() / 2)) + u16(funcao) + parametros;
}

// One EMF record: its type, its size in bytes, its parameters.
QByteArray registoEmf(quint32 tipo, const QByteArray& parametros) {
  return u32(tipo) + u32(quint32(8 + parametros.size())) + parametros;
}

}  // namespace

QByteArray wmfMeiaCaixa(quint32 cor) {
  QByteArray registos;
  registos += registoWmf(0x020B, i16(0) + i16(0));                      // SETWINDOWORG y, x
  registos += registoWmf(0x020C, i16(100) + i16(200));                  // SETWINDOWEXT y, x
  registos += registoWmf(0x02FA, u16(5) + i16(0) + i16(0) + u32(0));    // CREATEPENINDIRECT, PS_NULL
  registos += registoWmf(0x012D, u16(0));                               // SELECTOBJECT 0
  registos += registoWmf(0x02FC, u16(0) + u32(cor) + u16(0));           // CREATEBRUSHINDIRECT, solid
  registos += registoWmf(0x012D, u16(1));                               // SELECTOBJECT 1
  registos += registoWmf(0x041B, i16(100) + i16(100) + i16(0) + i16(0));  // RECTANGLE b, r, t, l
  registos += registoWmf(0x0000, {});                                   // EOF

  const quint32 palavras = quint32(9 + registos.size() / 2);
  const QByteArray cabecalho = u16(1) + u16(9) + u16(0x0300) + u32(palavras) + u16(2) + u32(8) + u16(0);

  QByteArray colocavel = u32(0x9AC6CDD7) + u16(0) + i16(0) + i16(0) + i16(200) + i16(100) + u16(96) + u32(0);
  quint16 soma = 0;
  for (int k = 0; k < 20; k += 2) soma ^= quint16(quint8(colocavel[k]) | quint8(colocavel[k + 1]) << 8);
  colocavel += u16(soma);
  return colocavel + cabecalho + registos;
}

QByteArray emfMeiaCaixa(quint32 cor) {
  QByteArray registos;
  registos += registoEmf(39, u32(1) + u32(0) + u32(cor) + u32(0));       // CREATEBRUSHINDIRECT 1, solid
  registos += registoEmf(37, u32(1));                                   // SELECTOBJECT 1
  registos += registoEmf(37, u32(0x80000008));                          // SELECTOBJECT NULL_PEN
  registos += registoEmf(43, i32(100) + i32(0) + i32(200) + i32(100));  // RECTANGLE l, t, r, b
  registos += registoEmf(14, u32(0) + u32(16) + u32(20));               // EOF

  const quint32 total = quint32(88 + registos.size());
  const QByteArray cabecalho = u32(1) + u32(88)                    // EMR_HEADER, its size
                               + i32(0) + i32(0) + i32(199) + i32(99)  // bounds, pixels
                               + i32(0) + i32(0) + i32(5291) + i32(2645)  // frame, 0.01 mm
                               + u32(0x464D4520) + u32(0x00010000) + u32(total)
                               + u32(6)                             // records, header and EOF included
                               + u16(2) + u16(0)                    // handles, reserved
                               + u32(0) + u32(0) + u32(0)           // no description, no palette
                               + i32(1024) + i32(768)               // device, pixels
                               + i32(271) + i32(203);               // device, millimetres
  return cabecalho + registos;
}

}  // namespace calvtest
