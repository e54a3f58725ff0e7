#include "app/ligacoes.h"

#include <QPointer>

#include "accounts/ziv11.h"
#include "accounts/ziv12.h"
#include "accounts/ziv51.h"
#include "accounts/ziv58.h"
#include "app/efeitos.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"

namespace programa {

// What the module windows take from the main window, read at each opening so
// a changed header picture shows in the next grid.
void PrepararServicosJanelas(ZIV& w) {
  janelas::ServicosPrograma& s = janelas::Servicos();
  s.cabecalhoGrelha = w.Image3 ? w.Image3->Picture() : QImage();
  s.sombra = [](plat::Imagem& sombra, QWidget& controlo, QWidget& janela) { SombraControlo(sombra, controlo, janela); };
  s.ajuda = [z = QPointer<ZIV>(&w)](const QString& pagina, QWidget* chamador) {
    if (z && z->mostrarAjuda) z->mostrarAjuda(pagina, chamador);
  };
}

namespace {

template <class W>
std::function<void()> abridor(ZIV& w, const char* nome) {
  return [&w, nome] {
    PrepararServicosJanelas(w);
    ctl::AbrirJanela<W>(QString::fromLatin1(nome));
  };
}

}  // namespace

void LigarJanelasContas(ZIV& w) {
  w.definirAbertura(QStringLiteral("Ziv011"), abridor<contas::Ziv12>(w, "Ziv12"));  // Definir Plano de Contas
  w.definirAbertura(QStringLiteral("Ziv012"), abridor<contas::Ziv11>(w, "Ziv11"));  // Visualizar Contas
  w.definirAbertura(QStringLiteral("Ziv051"), abridor<contas::Ziv51>(w, "Ziv51"));  // Indexar Contas
  w.definirAbertura(QStringLiteral("Ziv058"), abridor<contas::Ziv58>(w, "Ziv58"));  // Limpeza de Ficheiros
}

}  // namespace programa
