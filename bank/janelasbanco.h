#pragma once
// What the bank window hands the bank forms, and how it opens them. The bank window sets
// these when it wires its menus; until then the forms run without them (tests set parts).
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"

class QFrame;
class QWidget;
namespace plat {
class Grelha;
}

namespace banco {

class BNK01;

// The bank window's strip picture (Image3), the backdrop of the record form.
void DefinirFaixaBanco(const QImage& faixa);
QImage FaixaBanco();

// "Extracto de Conta": opens the statement of an account (0: none chosen). The bank
// window decides whether its statement entry allows it. Until set, nothing happens.
void DefinirExtractoConta(std::function<void(qint16 codInt)> abrir);
void AbrirExtractoConta(qint16 codInt);

// "Ficha de Conta Bancária ": loads BNK01 (or brings the open one to the front) and shows it.
BNK01* AbrirBNK01();

// "Relação de Cheques Emitidos": loaded once, shown modeless, nothing set beforehand.
QWidget* AbrirBnk45();

// The two-tone frame of a borderless bank window, its size in twips: Line1 (top) and Line2
// (left) light, Line3 (bottom) and Line4 (right) dark.
std::array<QFrame*, 4> MolduraLinhas(QWidget& janela, int larguraTwips, int alturaTwips);

// The account pickers' list (CodInt|Nº Conta|Banco|Titular) from row 1: one row per account,
// its RowData its place in `contas` + 1, so a sort keeps each row's account.
void MostrarContas(plat::Grelha& grelha, const std::vector<RegContaBancaria>& contas);
// The account that row r of such a list shows, or nullptr (a title row, a row of none).
const RegContaBancaria* ContaDaLinha(const plat::Grelha& grelha, const std::vector<RegContaBancaria>& contas, int r);

}  // namespace banco
