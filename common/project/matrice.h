#pragma once
// A two-dimensional table with 0-based indices, as the project hands its
// per-segment tables and matrices to callers. A table "0..N" has N + 1 rows:
// readers that loop "up to one below the last index" see N of them.

#include "common/vbnum.h"

#include <vector>

template <class T>
class Matrice {
public:
    Matrice() = default;
    Matrice(int righe, int colonne) { Ridimensiona(righe, colonne); }

    int Righe() const { return righe_; }
    int Colonne() const { return colonne_; }
    // Upper index of each dimension, as VB's UBound.
    int UBound1() const { return righe_ - 1; }
    int UBound2() const { return colonne_ - 1; }

    // Keeps the cells that stay inside the new size; new cells are 0.
    void Ridimensiona(int righe, int colonne) {
        if (righe < 0) righe = 0;
        if (colonne < 0) colonne = 0;
        std::vector<T> nuovi(static_cast<size_t>(righe) * static_cast<size_t>(colonne), T{});
        for (int r = 0; r < std::min(righe, righe_); ++r)
            for (int c = 0; c < std::min(colonne, colonne_); ++c)
                nuovi[static_cast<size_t>(r) * colonne + c] = v_[static_cast<size_t>(r) * colonne_ + c];
        v_.swap(nuovi);
        righe_ = righe;
        colonne_ = colonne;
    }

    bool Contiene(int r, int c) const { return r >= 0 && c >= 0 && r < righe_ && c < colonne_; }

    // Out of range raises VB's "subscript out of range" (9).
    T& operator()(int r, int c) {
        Verifica(r, c);
        return v_[static_cast<size_t>(r) * colonne_ + c];
    }
    const T& operator()(int r, int c) const {
        Verifica(r, c);
        return v_[static_cast<size_t>(r) * colonne_ + c];
    }

    bool operator==(const Matrice& o) const = default;

private:
    void Verifica(int r, int c) const {
        if (!Contiene(r, c))
            throw vb::Error(9, QStringLiteral("Indice non compreso nell'intervallo (%1, %2)").arg(r).arg(c));
    }
    int righe_ = 0;
    int colonne_ = 0;
    std::vector<T> v_;
};

using MatriceSingle = Matrice<float>;
