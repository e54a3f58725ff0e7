#pragma once
// What the main window hands the third-party forms. The third-parties window takes the
// main window's background picture and icon itself when it loads; the grid header, the
// panels' shadows and the help pages come through the window kit (janelas::Servicos()).
// Set once by the program when it wires its menus; until then the forms load without them.
#include <QIcon>
#include <QImage>

#include <functional>

struct ServicosJanelasTerceiros {
  std::function<QImage()> fundo;  // the main window's background picture (its Image2)
  std::function<QIcon()> icone;   // the main window's icon
};
ServicosJanelasTerceiros& ServicosTerceiros();

// What the services give now; an empty picture or icon while unset.
QImage FundoPrincipal();
QIcon IconePrincipal();
