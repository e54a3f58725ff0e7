// The picture-menu window on a small window: each way a picture shows that its entry cannot
// be used, with what its click then does.
#include <gtest/gtest.h>

#include <QAction>

#include "janelas/janelamenuimagens.h"
#include "platform/imagem.h"
#include "platform/testsupport/testsupport.h"

namespace janelamenuimagens_test {

using plat::Imagem;

using janelas::ImagemIndisponivel;
using janelas::ImagemMenu;

// Picture 0 opens m11, picture 1 stands for m12 (never given a window), picture 2 stands
// for m11 but opens nothing, picture 3 leaves.
constexpr ImagemMenu kImagens[] = {
    {0, 120, "m11", ImagemMenu::Abre},
    {1, 1680, "m12", ImagemMenu::Abre},
    {2, 3240, "m11", ImagemMenu::Nada},
    {3, 7920, nullptr, ImagemMenu::Sai},
};

QImage desenho(bool usavel) {
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(usavel ? Qt::white : Qt::gray);
  return img;
}

struct Janela : janelas::JanelaMenuImagens {
  Janela(ImagemIndisponivel modo, bool soVisiveis)
      : JanelaMenuImagens(QStringLiteral("Jan"), QStringLiteral("T"), nullptr) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    criarMenus(QStringLiteral("MenuJan"), {{"m1", "Um", {{"m11", "Onze"}, {"m12", "Doze"}}}}, QStringLiteral("Fim"),
               QStringLiteral("Sair"));
    criarImagens({.matriz = QStringLiteral("Image1"),
                  .imagens = kImagens,
                  .desenho = [](int, bool usavel) { return desenho(usavel); },
                  .indisponivel = modo,
                  .soVisiveis = soVisiveis,
                  .clique = [this](int i) { clicarImagem(i); }});
    definirAbertura(QStringLiteral("m11"), [this] { ++aberturas; });
  }
  using JanelaMenuImagens::aplicarNivel;
  using JanelaMenuImagens::clicarImagem;
  using JanelaMenuImagens::imagem;
  int aberturas = 0;
};

// "0123" style: the member, or "." hidden, "-" disabled, "~" drawn as unusable.
QString estado(const Janela& j) {
  QString s;
  for (int i = 0; i < 4; ++i) {
    const Imagem* img = j.imagem(i);
    if (img->isHidden())
      s += u'.';
    else if (!img->isEnabled())
      s += u'-';
    else
      s += img->Picture() == desenho(true) ? QChar(u'0' + i) : QChar(u'~');
  }
  return s;
}

TEST(JanelaMenuImagens, UnusableEntryShowsTheRowsWayAndTheClickFollows) {
  const struct {
    const char* caso;
    ImagemIndisponivel modo;
    bool soVisiveis;
    bool esconderImagem0;  // picture 0 hidden by hand after the level
    const char* estado;
    bool abre;  // picture 0's click opens m11
  } casos[] = {
      {"as drawn", ImagemIndisponivel::Igual, false, false, "0123", true},
      {"faded", ImagemIndisponivel::Esbatida, false, false, "0-23", true},
      {"hidden by the level", ImagemIndisponivel::Escondida, false, false, "0.23", true},
      {"a hidden picture still clicks", ImagemIndisponivel::Escondida, false, true, "..23", true},
      {"a hidden picture takes no click", ImagemIndisponivel::Escondida, true, true, "..23", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    calvtest::TempProgramFolder pasta;
    Janela j(c.modo, c.soVisiveis);
    j.aplicarNivel(QStringLiteral("0"));
    if (c.esconderImagem0) j.imagem(0)->hide();
    EXPECT_EQ(estado(j), QString::fromLatin1(c.estado));
    for (int i : {1, 2, 5, -1}) j.clicarImagem(i);  // no window, nothing to open, no member
    EXPECT_EQ(j.aberturas, 0);
    j.clicarImagem(0);
    EXPECT_EQ(j.aberturas, c.abre ? 1 : 0);
    // Once its entry is given a window a faded picture is drawn usable; a hidden one stays.
    ASSERT_TRUE(j.definirAbertura(QStringLiteral("m12"), [] {}));
    EXPECT_EQ(estado(j)[1], c.modo == ImagemIndisponivel::Escondida ? u'.' : u'1');
    j.show();
    j.clicarImagem(3);
    EXPECT_TRUE(j.isHidden());
  }
}

}  // namespace janelamenuimagens_test
