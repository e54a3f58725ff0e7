#pragma once
// The row type of the listing grids, apart from the grid so the files layers that build
// rows need no widget.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace plat {

// The texts of one row's cells built in a buffer that is kept from row to row: append a
// cell's text to texto() and close it with fechar(), or give it whole to celula().
class LinhaGrelha {
 public:
  void limpar() {
    texto_.truncate(0);
    celulas_ = 0;
  }
  // For a line written in place: empty of cells, its text `tamanho` characters to write
  // into (cut to its end after), the cells closed with fecharEm.
  char16_t* limparPara(qsizetype tamanho) {
    texto_.resize(tamanho);
    celulas_ = 0;
    return reinterpret_cast<char16_t*>(texto_.data());
  }
  QString& texto() { return texto_; }
  // Kept inline and without reallocation once the first rows have sized the ends.
  void fechar() { fecharEm(texto_.size()); }
  // Closes the next cell at `fim` of the text.
  void fecharEm(qsizetype fim) {
    if (size_t(celulas_) == fins_.size()) fins_.resize(fins_.size() * 2 + 16);
    fins_[size_t(celulas_++)] = fim;
  }
  void celula(QStringView t) {
    texto_.append(t);
    fechar();
  }
  void celula(QLatin1StringView t) {
    texto_.append(t);
    fechar();
  }
  int celulas() const { return celulas_; }
  const QString& texto() const { return texto_; }
  qsizetype fim(int i) const { return fins_[size_t(i)]; }  // end of cell i in texto()
  QStringView celula(int i) const {
    if (i < 0 || i >= celulas()) return {};
    const qsizetype a = i ? fins_[size_t(i) - 1] : 0;
    return QStringView(texto_).sliced(a, fins_[size_t(i)] - a);
  }

 private:
  QString texto_;
  std::vector<qsizetype> fins_;
  int celulas_ = 0;
};

}  // namespace plat
