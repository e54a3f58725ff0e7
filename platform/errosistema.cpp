/*
 * Maps errno values to a run-time error number and a Portuguese reason, both held in one table so
 * that number and text stay in step. Lookups by errno share one search that gives null for an
 * unlisted code, and each caller then chooses its own fallback: 57, the system's text or an empty
 * string. The opposite route starts from a text a library has already produced and finds its row
 * by comparing wordings.
 */
#include "platform/errosistema.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace plat {
namespace {

// The search stops at the first match, so a second row for the same err would never be reached.
// Numbers may repeat: ENOSPC and EDQUOT both give 61 but keep different reasons.
struct LinhaErroSistema {
  int err;
  qint16 numero;
  const char* texto;  // UTF-8
};

// One table: errno, the run-time number the windows test, the reason shown.
constexpr LinhaErroSistema kErros[] = {
    {ENOENT, 53, "O ficheiro ou a pasta não existe"},
    {EBUSY, 55, "O ficheiro está aberto e ocupado"},
    {ETXTBSY, 55, "O ficheiro está aberto e ocupado"},
    {EIO, 57, "Erro de leitura ou escrita no dispositivo"},
    {EEXIST, 58, "O ficheiro já existe"},
    {ENOSPC, 61, "O disco está cheio"},
    {EDQUOT, 61, "A quota de disco está esgotada"},
    {EFBIG, 61, "O ficheiro excede o tamanho permitido"},
    {EACCES, 70, "Permissão de acesso negada"},
    {EPERM, 70, "Operação não permitida"},
    {EROFS, 70, "O disco só permite leitura"},
    {ENXIO, 71, "O disco não está preparado"},
    {ENODEV, 71, "O disco não está preparado"},
    {ENOMEDIUM, 71, "Não há disco na unidade"},
    {ENOTDIR, 75, "Caminho de acesso inválido: não é uma pasta"},
    {ENAMETOOLONG, 75, "O nome do ficheiro é demasiado longo"},
    {ELOOP, 75, "Caminho de acesso inválido: demasiadas ligações"},
    {EINVAL, 75, "Argumento inválido"},
    {EISDIR, 75, "É uma pasta, não um ficheiro"},
    {EMFILE, 57, "Demasiados ficheiros abertos"},
    {ENFILE, 57, "Demasiados ficheiros abertos no sistema"},
    {ENOMEM, 57, "Memória insuficiente"},
    {EXDEV, 57, "Impossível mudar o nome para outro disco"},
    {ENOTEMPTY, 57, "A pasta não está vazia"},
    {EBADF, 57, "O ficheiro não está aberto"},
    {EOVERFLOW, 57, "Valor demasiado grande"},
    {EAGAIN, 57, "Recurso temporariamente indisponível"},
    {EINTR, 57, "Operação interrompida"},
    {ESTALE, 57, "O ficheiro na rede deixou de estar disponível"},
    {ETIMEDOUT, 57, "O tempo de espera esgotou-se"},
};

const LinhaErroSistema* linha(int err) {
  for (const LinhaErroSistema& l : kErros)
    if (l.err == err) return &l;
  return nullptr;
}

}  // namespace

qint16 numeroErroSistema(int err) {
  const LinhaErroSistema* l = linha(err);
  return l ? l->numero : qint16(57);
}

QString razaoSistema(int err) {
  if (const LinhaErroSistema* l = linha(err)) return QString::fromUtf8(l->texto);
  return QString::fromLocal8Bit(std::strerror(err));
}

QString textoErroSistema(int err) {
  const LinhaErroSistema* l = linha(err);
  return l ? QString::fromUtf8(l->texto) : QString();
}

QString razaoEmPortugues(const QString& razao) {
  if (razao.isEmpty()) return razao;
  // strerror is asked again on each call, so the comparison follows the locale in force. In an
  // English locale "No such file or directory" matches the ENOENT row; a text with anything added,
  // such as a file name, matches no row and comes back unchanged.
  for (const LinhaErroSistema& l : kErros)
    if (razao == QString::fromLocal8Bit(std::strerror(l.err))) return QString::fromUtf8(l.texto);
  return razao;
}

QString razaoFicheiro(const QFileDevice& f) { return razaoEmPortugues(f.errorString()); }

}  // namespace plat
