#pragma once

#include <QNetworkReply>

// Ends a request that is still under way. A reply that has already reported
// its error is left alone: its finish is on the way, and aborting it would
// report a second error (Qt warns about that). The error and a timeout that
// races it both arrive in this thread, so the check cannot go stale.
inline void abortIfRunning(QNetworkReply *reply)
{
    if (reply && reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort();
}
