#pragma once
// The grid of the list windows, in the module's navy.
#include <QString>

class QWidget;
namespace plat {
class Grelha;
}

namespace janelas {

// A kit grid (janelas::Grelha) with navy text, its title rows navy on the panel colour, the
// selection cyan and the lines light blue.
plat::Grelha* GrelhaConsulta(QWidget* pai, const QString& nome, int left, int top, int width, int height);

}  // namespace janelas
