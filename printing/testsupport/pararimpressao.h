#pragma once
// A print that a test stops half-way as the user stops it: inside a window's run that
// yields at every step, a window holding the focus, the stop sent from the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "platform/yield.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"

namespace calvtest {

// A print inside a window's run that holds its close (as a working window's is) yields to
// the event loop at every step here (no interval), so a timer of no interval runs between
// its elements; `bloco` follows its progress blocks.
struct CederSempre {
  bool janelaOcupada = true;
  std::optional<impressao::CorridaQueCede> corrida;
  int bloco = -1;
  explicit CederSempre(bool dentroDeCorrida = true) {
    plat::Yielder::defaultIntervalMs = 0;
    if (dentroDeCorrida) corrida.emplace(janelaOcupada);
    impressao::DefinirProgressoImpressao({{}, [this](int k) { bloco = k; }, {}});
  }
  ~CederSempre() {
    plat::Yielder::defaultIntervalMs = 50;
    impressao::DefinirProgressoImpressao({});
  }
  CederSempre(const CederSempre&) = delete;
  CederSempre& operator=(const CederSempre&) = delete;
};

// A window with the focus, as the preview's is while it prints.
struct JanelaComFoco {
  QLineEdit campo;
  JanelaComFoco() {
    campo.show();
    campo.activateWindow();
    campo.setFocus();
    QApplication::processEvents();
  }
};

// Prints pages 1 to `ate` of `spool` to the current printer and stops it from the event
// loop once `pronto()` holds: by Esc to the window with the focus (`tecla`) or by
// PararImpressao. Returns what `visto()` gave at the stop (empty: it never came).
inline QStringList imprimirEParar(const QString& spool, qint16 ate, bool tecla, const std::function<bool()>& pronto,
                                  const std::function<QStringList()>& visto) {
  QStringList aMeio;
  QTimer t;
  t.setInterval(0);
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (!aMeio.isEmpty() || !pronto()) return;
    aMeio = visto();
    if (!tecla) return impressao::PararImpressao();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_Escape);
  });
  t.start();
  impressao::ImprimirSpoolImpressoraActual(spool, 1, ate);
  t.stop();
  return aMeio;
}

}  // namespace calvtest
