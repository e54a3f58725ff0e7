#pragma once
// A run-time error raised to the window that called a control, with the error
// number the windows test (380: invalid property value).
#include <QString>
#include <stdexcept>

namespace ctl {

inline constexpr int kErroValorPropriedade = 380;

struct ErroExecucao : std::runtime_error {
  ErroExecucao(int numero, const QString& descricao)
      : std::runtime_error(descricao.toStdString()), numero(numero) {}
  int numero;
};

}  // namespace ctl
