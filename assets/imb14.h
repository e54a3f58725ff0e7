#pragma once
class QWidget;
QWidget* AbrirImb14();
