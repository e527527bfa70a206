#pragma once

#include <QNetworkReply>

// Ends a request that is still under way. A reply that has already reported
// its error is left alone: its finish is on the way, and aborting it would
// report a second error (Qt warns about that). An error still on its way from
// the network thread cannot be seen here; where a request is given up on
// routinely (the ping), the reply is deleted instead, which cancels it
// without reporting anything.
inline void abortIfRunning(QNetworkReply *reply)
{
    if (reply && reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort();
}
