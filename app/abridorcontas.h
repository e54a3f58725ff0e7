#pragma once
// Opening a window of the diary and its reports: they take the main window's header
// picture and the drop shadow through janelas::Servicos(), read at each opening so a
// changed header picture shows.
#include <functional>

#include "app/efeitos.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"

namespace programa {

template <class W>
std::function<void()> abridor(ZIV& w, const char* nome) {
  return [&w, nome] {
    janelas::ServicosPrograma& s = janelas::Servicos();
    s.cabecalhoGrelha = w.Image3 ? w.Image3->Picture() : QImage();
    s.sombra = [](plat::Imagem& sombra, QWidget& controlo, QWidget& janela) { SombraControlo(sombra, controlo, janela); };
    ctl::AbrirJanela<W>(QString::fromLatin1(nome));
  };
}

}  // namespace programa
