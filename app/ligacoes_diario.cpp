#include "app/ligacoes.h"

#include "accounts/janelascontas.h"
#include "accounts/ziv41.h"
#include "accounts/ziv61.h"
#include "accounts/ziv62.h"
#include "app/efeitos.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "platform/imagem.h"

namespace {

// The diary windows take the main window's header picture and the drop shadow through
// ServicosContas(), read at each opening so a changed header picture shows.
template <class W>
std::function<void()> abridor(ZIV& w, const char* nome) {
  return [&w, nome] {
    ServicosJanelasContas& s = ServicosContas();
    s.cabecalhoGrelha = w.Image3 ? w.Image3->Picture() : QImage();
    s.sombra = [](Imagem& sombra, QWidget& controlo, QWidget& janela) { SombraControlo(sombra, controlo, janela); };
    AbrirJanela<W>(QString::fromLatin1(nome));
  };
}

}  // namespace

// The diary's menu entries: the listing, the annulment and the annulled movements.
void LigarJanelasDiario(ZIV& w) {
  w.definirAbertura(QStringLiteral("Ziv041"), abridor<Ziv41>(w, "Ziv41"));
  w.definirAbertura(QStringLiteral("ziv061"), abridor<ZIV61>(w, "ZIV61"));
  w.definirAbertura(QStringLiteral("ziv062"), abridor<Ziv62>(w, "Ziv62"));
}
