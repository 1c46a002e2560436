#pragma once
// What the trick says to a screen reader's user: the wait dialog's three
// messages in their order, and the words that name each picture.
#include "pictures.h"
#include "scene_description.h"

#include <string>

inline const std::string kDialogMessages[] = {"Идет считывание твоего биополя...",
                                              "Обработка информации...", "Определяю твою карту..."};

inline std::string WordsOf(Layer layer) { return scene::spokenWords(scene::PictureId(int(layer))); }
