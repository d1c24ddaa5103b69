// Finding a box that the code under test opened without waiting for it: the
// call has returned, the box is up, and the test answers it as a player would.
#pragma once

#include <functional>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "WaitUntil.h"

namespace reversi::test {

// The visible top-level window of type T (the newest when several), or null.
template <class T>
T* VisibleBox() {
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* typed = qobject_cast<T*>(w);
        if (typed != nullptr && typed->isVisible()) found = typed;
    }
    return found;
}

// Waits until a window of type T shows; null past the deadline.
template <class T>
T* WaitForBox(int timeoutMs = 30000) {
    T* found = nullptr;
    WaitUntil([&] { return (found = VisibleBox<T>()) != nullptr; }, timeoutMs);
    return found;
}

// Runs `open` (a menu item, a click), which must return with a window of
// type T up, answers it through `answer` as a player would, and waits until
// it has gone. False, after a failure naming `what`, when no such window
// showed or it stayed.
template <class T>
bool AnswerOpenedBox(const std::function<void()>& open, const std::function<void(T*)>& answer,
                     const char* what) {
    open();
    QPointer<T> box = WaitForBox<T>();
    if (box == nullptr) {
        ADD_FAILURE() << what << " was not up once the call that opens it had returned";
        return false;
    }
    answer(box);
    if (!WaitUntil([&] { return box == nullptr || !box->isVisible(); })) {
        ADD_FAILURE() << what << " stayed open after its answer";
        return false;
    }
    return true;
}

}  // namespace reversi::test
