#pragma once
// The owned parts of the collection model (persons, addresses, accounts,
// banks) come into being on their first use, const or not, and stay the same
// object from then on: a title read from a return file carries only the
// parts its records fill (five objects instead of thirteen), which is what
// building and freeing many titles costs.

#include <memory>

template <typename T>
T *kxCriadoNoUso(std::unique_ptr<T> &AParte)
{
    if (!AParte)
        AParte = std::make_unique<T>();
    return AParte.get();
}
