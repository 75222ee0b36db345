const label = document.getElementById("Label1");
label.focus();
addEventListener("keydown", event => { if (event.key === "ArrowRight") label.textContent = "5"; });
