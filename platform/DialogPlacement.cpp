/*
 * Window placement as rectangle arithmetic: first the outer frame's position is worked out, then
 * the decoration margins are removed to get the client geometry.
 */
#include "DialogPlacement.h"

namespace reversi {

QPoint CentredOver(const QRect& frame, const QSize& dialog) {
    // E.g. frame at (100,50) sized 800x600 and dialog 300x200 give (100+250, 50+200) = (350,250).
    return {frame.left() + (frame.width() - dialog.width()) / 2,
            frame.top() + (frame.height() - dialog.height()) / 2};
}

QRect RulesWindowRect(const QPoint& clientOrigin, const QSize& client, int movesListWidth,
                      int statusBarHeight) {
    return {clientOrigin + QPoint(2, 2),
            QSize(client.width() - movesListWidth - 4, client.height() - statusBarHeight - 4)};
}

QRect ClientInFrame(const QRect& frame, const QMargins& decoration) { return frame - decoration; }

QRect CentredClientGeometry(const QRect& over, const QSize& client, const QMargins& decoration) {
    // Centring uses the whole outer frame, so the decoration is added before centring and removed
    // again after.
    const QSize outer = client.grownBy(decoration);
    return ClientInFrame(QRect(CentredOver(over, outer), outer), decoration);
}

}  // namespace reversi
