#pragma once
// Opening a window of the diary and its reports: they take the main window's header
// picture and the drop shadow through ServicosContas(), read at each opening so a changed
// header picture shows.
#include <functional>

#include "accounts/janelascontas.h"
#include "app/efeitos.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "platform/imagem.h"

template <class W>
std::function<void()> abridor(ZIV& w, const char* nome) {
  return [&w, nome] {
    ServicosJanelasContas& s = ServicosContas();
    s.cabecalhoGrelha = w.Image3 ? w.Image3->Picture() : QImage();
    s.sombra = [](Imagem& sombra, QWidget& controlo, QWidget& janela) { SombraControlo(sombra, controlo, janela); };
    AbrirJanela<W>(QString::fromLatin1(nome));
  };
}
