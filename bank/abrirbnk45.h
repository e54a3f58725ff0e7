#pragma once
// Opens "Relação de Cheques Emitidos" as the bank window's entry does: loaded once,
// shown modeless, nothing set beforehand.
class QWidget;

QWidget* AbrirBnk45();
