#pragma once
class QWidget;
QWidget* AbrirIMB11();
