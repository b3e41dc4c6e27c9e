//# allFunctionsCalledOnLoad
// Put first in nocta.js and nocta-precise.js (--extern-pre-js): the line
// above asks the browser to compile every function of the script as it is
// read, off the page's thread, since nearly all of them run before the first
// map; left to itself it compiles each one on the page's thread when it is
// first called.
