#pragma once
class QWidget;
QWidget* AbrirIMB31();
