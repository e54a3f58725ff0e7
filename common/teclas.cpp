/*
 * Filters keystrokes for numeric boxes, steps dates with the arrow keys and switches the wait
 * pointer. The filter leaves two flags shared by the whole process, which stay set until
 * LimparSeparadorDecimalFiltrado, so they must be cleared before the key whose handling is to be
 * judged. The pointer routines keep no state of their own and work on Qt's override cursor stack.
 */
#include "common/teclas.h"

#include <QCursor>
#include <QGuiApplication>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/locale.h"

namespace comum {

namespace {
constexpr qint16 kBackspace = 8, kEnter = 13, kMenos = 45, kPonto = 46, kVirgula = 44;
constexpr qint16 kSeta_Cima = 38, kSeta_Baixo = 40;
}  // namespace

namespace {
bool separadorFiltrado = false, filtroAplicado = false;
}  // namespace

qint16 FiltrarTeclaNumero(qint16& key) {
  filtroAplicado = true;
  // These codes, 8, 13 and 45, lie below '0' (48) and would be dropped by the digit test further
  // down.
  if (key == kBackspace || key == kEnter || key == kMenos) return key;
  if (key == kPonto || key == kVirgula) {
    // A Portuguese keyboard types ",": dropping it would make 12,35 into 1235.
    key = plat::decimalSeparator() == u',' ? kVirgula : kPonto;
    separadorFiltrado = true;
  } else if (key < '0' || key > '9') {
    key = 0;
  }
  return key;
}

bool SeparadorDecimalFiltrado() { return separadorFiltrado; }
bool FiltroNumeroAplicado() { return filtroAplicado; }
void LimparSeparadorDecimalFiltrado() { separadorFiltrado = filtroAplicado = false; }

QString DataPorTecla(QString& data, qint16 codigoTecla, qint16 shift) {
  if ((codigoTecla != kSeta_Cima && codigoTecla != kSeta_Baixo) || shift < 0 || shift > 2)
    return data;
  const int passo = codigoTecla == kSeta_Cima ? 1 : -1;

  QString novo;
  int y = 0, m = 0, d = 0;
  if (plat::parseDateText(data, y, m, d)) {
    if (shift == 0) {
      novo = plat::dateText(plat::dateSerial(y, m, d).value_or(0) + passo);  // "" past the range
    } else if (shift == 1) {
      m += passo;
      if (m == 13) m = 1;
      if (m == 0) m = 12;
      novo = plat::composeDateText(y, m, d);
    } else {
      // Kept within the years a date can have: 100 at the bottom, 9999 at the top.
      y = qBound(100, y + passo, 9999);
      novo = plat::composeDateText(y, m, d);
    }
  }
  // Empty covers a text that is no date as well as a step past the date range; `data` is not
  // assigned here, so the caller's text and the returned date differ.
  if (novo.isEmpty()) {
    const QDate hoje = plat::today();
    return plat::composeDateText(hoje.year(), hoje.month(), hoje.day());
  }
  data = novo;
  return novo;
}

void CursorEspera() {
  // Replacing the top cursor instead of pushing a second keeps repeated calls from deepening the
  // stack.
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void CursorNormal() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

int PonteiroRato() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor ? 11 : 0;
}

}  // namespace comum
