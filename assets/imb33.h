#pragma once
class QWidget;
QWidget* AbrirIMB33();
