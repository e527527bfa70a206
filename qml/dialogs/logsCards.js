.pragma library

// The texts of the logs screen: its cards and the name of a download.

// The two text lines of a dash log's card: a log within one day shows its
// day above its times, a log across midnight its start above its end.
function startLine(startDate, startTime, endDate) {
    return startDate === endDate ? startDate : startDate + " " + startTime
}
function endLine(startDate, startTime, endDate, endTime) {
    return startDate === endDate ? startTime + " - " + endTime : endDate + " " + endTime
}

// A file size as the cards show it: above 1 MiB in Mb, else in Kb, one
// decimal, a half rounded up.
function sizeText(size) {
    var mb = 1024 * 1024
    if (size > mb)
        return (Math.round(size / mb * 10) / 10).toFixed(1) + " Mb"
    return (Math.round(size / 1024 * 10) / 10).toFixed(1) + " Kb"
}

// The name a dash log is offered under: its number on the dash and its
// start ("log2_05_Mar_14-02"), in characters every file system takes.
function proposedName(title, startDate, startTime) {
    var name = "log" + title
    if (startDate !== "")
        name += "_" + startDate + "_" + startTime
    return name.replace(/[\s\\\/:*?"<>|]+/g, function(m) { return m.indexOf(":") >= 0 ? "-" : "_" })
}

// A typed (trimmed) download name against the kernel's refusal of it and
// the local log files: { ok, error }. The computer's file system ignores
// letter case, so the names are compared without it.
function nameVerdict(trimmed, refusal, local) {
    if (trimmed === "")
        return { ok: false, error: "" }
    // The kernel stores the log under this name only when it is one plain
    // file name: anything else is refused before the download.
    if (refusal !== "")
        return { ok: false, error: refusal }
    var candidate = (trimmed + ".vlog").toLowerCase()
    for (var i = 0; i < local.length; ++i) {
        if (String(local[i].name).toLowerCase() === candidate) {
            var names = ""
            for (var j = 0; j < local.length; ++j)
                names += local[j].name + ", "
            return { ok: false, error: "Файл с таким именем уже существует \r\n" + names
                                       + "\r\nвсего файлов: " + local.length }
        }
    }
    return { ok: true, error: "" }
}
