#pragma once

// What the news panel of the bottom tabs needs of a browser, so that the
// panel does not depend on which one shows the page:
//
//   std::unique_ptr<THaberTarayici> t = HaberTarayiciYap(panel);   // on the first news, never at start
//   t->yuklendi = [](bool tamam) { ... };
//   t->ac(adres);
//
// HaberTarayiciYap makes the program's web browser (its engine loaded on the
// first page); tests replace it.

#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

class THaberTarayici {
public:
    virtual ~THaberTarayici() = default;
    virtual QWidget* widget() = 0;
    // Loads the page; yuklendi tells the end (true: shown).
    virtual void ac(const QUrl& adres) = 0;
    virtual void durdur() = 0;
    std::function<void(bool tamam)> yuklendi;
};

extern std::function<std::unique_ptr<THaberTarayici>(QWidget* ebeveyn)> HaberTarayiciYap;
