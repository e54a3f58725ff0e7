#pragma once
#include <QString>
class QWidget;
// The new-asset card; retorno 1 when the assets in use open it.
QWidget* AbrirIMB12(float retorno = 0);
// The card of asset `nreg` (its NReg caption).
QWidget* AbrirIMB13(const QString& nreg);
